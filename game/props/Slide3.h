// A slide whose rider hops once on the spot ("stairsdownward" from the start).
#pragma once
#include "game/props/SlideBase.h"

class Slide3 : public SlideBase {
    ZEN_COMPONENT(Slide3, SlideBase)
  protected:
    slides::Kind kind() const override { return slides::Kind::Hop; }
};
