// DirectLinks: while a scene holds one, Platform::openURL opens links without asking the
// parental gate. For fixture scenes that test what a link does, never for shipped content
// (tests/game/ShippedContentTest.cpp keeps it out of content/).
#pragma once
#include "engine/scene/Component.h"

namespace zen {

class DirectLinks final : public Behaviour {
    ZEN_COMPONENT(DirectLinks, Behaviour)
};

}  // namespace zen
