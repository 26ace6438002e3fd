// A slide whose rider climbs 2 units and slides back down ("movedownward").
#pragma once
#include "game/props/SlideBase.h"

class Slide : public SlideBase {
    ZEN_COMPONENT(Slide, SlideBase)
};
