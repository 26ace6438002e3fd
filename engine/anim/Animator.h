// Plays an AnimatorController on its object: one current state per layer, its clip's curves
// written to the object and its descendants, its animation events calling bound operations.
//
// When: animators are evaluated once per frame in the systems' afterUpdate slot, after the
// other systems (so after tweens: a property that both a tween and the current clip animate
// ends the frame with the clip's value), before every lateUpdate (so IK and late behaviours see
// the animated pose). Only the properties of the current clip are written each frame; anything
// else stays free for tweens and code.
//
// Timing: a state shows its first frame on the frame it starts, then advances by
// deltaTime * speed * state speed. play() takes effect at once for currentStateName()/isName();
// the pose follows at the next evaluation. A clip that plays once holds its last frame (or moves
// on to the state's "next"). Events fire once per pass, in time order, also when a loop wraps;
// an event that changes the state or disables the animator ends that frame's events.
//
// Initial pose: recorded the first time the animator is enabled with a controller (every
// property any clip of the controller animates); rebind() writes it back and restarts the
// default states. Enabling the animator (again) restarts the default states; disabling leaves
// the pose as it is.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace zen {

class Animator final : public Component {
    ZEN_COMPONENT(Animator, Component)
  public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    // Restarts `state` on `layer` (-1: the first layer that has it). Unknown: a warning line,
    // nothing changes.
    void play(const std::string& state, int layer = -1, float normalizedTime = 0);
    bool hasState(const std::string& state, int layer = -1) const;
    bool isName(const std::string& state, int layer = 0) const { return currentStateName(layer) == state; }
    // "" when the layer plays nothing.
    const std::string& currentStateName(int layer = 0) const;
    // Time in the current state / its clip length (grows past 1 for loops; 0 for empty clips).
    float normalizedTime(int layer = 0) const;
    const AnimationClip* currentClip(int layer = 0) const;
    // Name of the first clip of the controller, "" without controller or clips.
    std::string firstClipName() const { return controller ? controller->firstClipName() : std::string(); }
    // Back to the initial pose, default states restarted.
    void rebind();
    // Replaces the controller (the new one's initial pose is recorded now).
    void setController(std::shared_ptr<const AnimatorController> c);

    // Advances and applies the current states (called by the animation system each frame).
    void evaluate(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

  private:
    struct Binding {
        const AnimationCurve* curve;
        Ref<GameObject> object;
        Ref<Component> component;  // SpriteRenderer for colour/sprite, the class for enabled
    };
    struct LayerState {
        int state = -1;
        float time = 0;           // seconds into the current state
        bool fresh = true;        // started since the last evaluation
        uint32_t generation = 0;  // bumped on every state change
        std::vector<Binding> bindings;
    };
    struct PoseValue {
        Ref<GameObject> object;
        Ref<Component> component;
        AnimProperty property;
        float value[4];
        std::shared_ptr<const Sprite> sprite;
    };

    void startState(size_t layer, int state, float time);
    void bindLayer(size_t layer);
    void recordInitialPose();
    void restartDefaults();
    bool resolve(const AnimationCurve& c, Ref<GameObject>& object, Ref<Component>& component) const;
    bool evaluateLayer(size_t layer, float dt);
    static void apply(const Binding& b, const float v[4], const std::shared_ptr<const Sprite>* sprite);
    void fireEvent(const AnimationClip& clip, const AnimationEvent& e);
    void playByName(const std::string& state) { play(state); }

    std::vector<LayerState> layers_;
    std::vector<PoseValue> initialPose_;
    const AnimatorController* posedFor_ = nullptr;
    std::string stateName_;  // layer 0, for dumps
};

}  // namespace zen
