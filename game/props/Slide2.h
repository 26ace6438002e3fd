// A slide whose rider climbs 2 units and comes back down the stairs ("stairsdownward").
#pragma once
#include "game/props/SlideBase.h"

class Slide2 : public SlideBase {
    ZEN_COMPONENT(Slide2, SlideBase)
  protected:
    slides::Kind kind() const override { return slides::Kind::UpThenStairs; }
};
