// A promotion panel: shows its entry's picture once fetched (fetching it itself when the
// manager has not got it yet) and opens the entry's link when pressed. Hidden from its start
// until the picture is there; with ads removed it hides itself and fetches nothing.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UIRawImage.h"

struct Links;

class LoadCp : public zen::Behaviour {
    ZEN_COMPONENT(LoadCp, zen::Behaviour)
  public:
    int CpID = 0;
    zen::Ref<zen::UIRawImage> YourRawImage;

    void start() override;
    void OpenLink();
    void GetTextureOnline();
    void GetTextOnline();

  private:
    Links* entry() const;
    void showTexture();
};
