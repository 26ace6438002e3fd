// The state machine data an Animator plays: layers of named states, each showing one clip at a
// speed, optionally moving on to another state when its clip has played once. JSON under
// content/ (format in docs/scene-files.md).
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace zen {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state shows nothing
    float speed = 1;
    int loop = -1;  // -1: the clip's own flag, 0: play once, 1: loop
    int next = -1;  // state index in the layer entered after one pass, or -1
    bool loops() const { return loop < 0 ? (clip && clip->loop) : loop == 1; }
    float length() const { return clip ? clip->length : 0; }
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;  // -1 when the layer has no states
    int find(const std::string& state) const;
};

struct AnimatorController : Asset {
    std::vector<AnimatorLayer> layers;  // at least one
    // Every distinct clip, in order of first use (layer by layer, state by state).
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // Name of the first clip of the controller, "" when it has none.
    std::string firstClipName() const { return clips.empty() ? std::string() : clips.front()->name; }

    static std::shared_ptr<const AnimatorController> load(const std::string& path, std::string& error);
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, const std::string& path,
                                                        std::string& error);
};

}  // namespace zen
