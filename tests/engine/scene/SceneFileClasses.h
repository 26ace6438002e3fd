// Small components the scene file tests load (defined in SceneFileTest.cpp).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Template.h"

enum class SfMode { Slow = 0, Fast = 1 };
// A scene file writes the mode by name; a string outside this list, such as "Medium", is refused
// as an unknown value.
ZEN_ENUM_NAMES(SfMode, {"Slow", SfMode::Slow}, {"Fast", SfMode::Fast})

struct SfAwakeSeen {
    std::string object;
    int value;
    bool peerSet;
    std::string peerObject;
};
// Gets one record per SfTarget awake. The fixtures empty it in SetUp, since it outlives a single
// test.
extern std::vector<SfAwakeSeen> sfAwakes;

// Carries a field for many kinds of value a scene file can set, from numbers and enums to object
// references and assets.
class SfTarget : public zen::Behaviour {
    ZEN_COMPONENT(SfTarget, zen::Behaviour)
  public:
    int value = 0;
    std::string label;
    zen::Vec2 offset;
    zen::Color tint;
    SfMode mode = SfMode::Slow;
    zen::LayerMask mask;
    zen::Ref<SfTarget> peer;
    zen::Ref<zen::GameObject> other;
    zen::Ref<zen::Transform> anchor;
    std::vector<zen::Ref<zen::GameObject>> list;
    std::shared_ptr<const zen::Sprite> picture;
    std::shared_ptr<const zen::Template> prefab;
    int counter = 0;  // run-time state

    void awake() override;
};

class SfMover : public zen::Behaviour {
    ZEN_COMPONENT(SfMover, zen::Behaviour)
  public:
    float speed = 1;
};

class SfCam : public zen::Behaviour {
    ZEN_COMPONENT(SfCam, zen::Behaviour)
  public:
    float size = 5;
};

// Requires the two above on its object.
class SfMain : public zen::Behaviour {
    ZEN_COMPONENT(SfMain, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> target;
};

// The pure virtual method keeps this class from being created, which lets a test check how a file
// naming an abstract class is refused.
class SfShape : public zen::Behaviour {
    ZEN_COMPONENT(SfShape, zen::Behaviour)
  public:
    virtual float area() const = 0;
};
