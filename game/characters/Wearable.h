// What clothes, shoes and gloves share: a drop routine that dresses a character found around
// the wearable (the two swap index numbers), lands on accepted areas like any object, stands on
// the floor, or falls to the nearest "Ground" object. ClothAttacherObjects, ShoeAttacher and
// GloveAttacher differ only in the hooks they hand to Drop().
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/core/Interactable.h"

class CharacterManager;
class PlacingObjectData;

class Wearable : public Interactable {
    ZEN_COMPONENT(Wearable, Interactable)
  public:
    using SpriteList = std::vector<std::shared_ptr<const zen::Sprite>>;
    // Fall to the nearest active "Ground" object (the first of equal distances), then draw by
    // height. Without any "Ground" object it stays where it is, drawn by its height.
    void GoToGround();
    // What comes off a child lands beside the child on the floor, not hidden behind the legs.
    void LandBeside(CharacterManager& M);

  protected:
    // The drop routine on a circle of `radius`. `dress` is called for the first collider that
    // carries the targeted tag and a character; `nothing` when neither phase decided.
    void Drop(float radius, const std::string& targetTag, const std::function<void(CharacterManager&)>& dress,
              const std::function<void()>& nothing);
    // Swaps `held` with the character's `worn` when both are valid indexes (of `characterSide`
    // and of `ownPictures`); false, with both left as they were, when not.
    static bool Exchange(int& held, int& worn, size_t characterSide, size_t ownPictures);
    static void Show(zen::SpriteRenderer* r, const SpriteList& pictures, int index);

  private:
    enum class Variant { A, B };
    bool TryAreas(zen::Collider2D& c, Variant v, const zen::Vec3& at);
    void LandOnPoint(PlacingObjectData& P, int k, Variant v);
};
