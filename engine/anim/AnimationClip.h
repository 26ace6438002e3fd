// An animation clip: keyframed properties of an object and its descendants, plus timed calls
// (animation events) of bound operations. Clips are JSON files under content/ (format in
// docs/scene-files.md); a clip's name is its "name" or its file name without ".json"
// (and without a trailing ".anim").
//
// Curves target a path relative to the animating object ("" = the object itself, "Arm/Hand" =
// a descendant) and one property. Numbers interpolate linearly between keys (or hold, when
// stepped); sprites and the active flag always hold until the next key. Before the first key
// a curve shows the first key, after the last key the last one.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace zen {

enum class AnimProperty : uint8_t {
    LocalPosition,     // channels x, y, z
    LocalEulerAngles,  // channels x, y, z (degrees, interpolated without wrapping)
    LocalScale,        // channels x, y, z
    Color,             // channels r, g, b, a of the target's SpriteRenderer (or `component`)
    Sprite,            // the target's SpriteRenderer picture
    Active,            // the target object's active flag
    Enabled,           // the enabled flag of the target's first `component`
};

struct AnimationCurve {
    std::string path;       // relative to the animator's object
    std::string component;  // class name for Enabled (and optionally Color)
    AnimProperty property = AnimProperty::LocalPosition;
    uint8_t mask = 0;  // animated channels, bit i = channel i
    bool stepped = false;
    std::vector<float> times;                            // ascending
    std::vector<float> values;                           // 4 per key (unused channels 0)
    std::vector<std::shared_ptr<const Sprite>> sprites;  // one per key (Sprite curves)

    // Writes the value at `t` into out[0..3].
    void evaluate(float t, float out[4]) const;
    // Index of the key shown at `t` (holding curves).
    size_t keyAt(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    // The argument handed to the operation, chosen by the operation's parameter type.
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct AnimationClip : Asset {
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // ascending by time

    static std::shared_ptr<const AnimationClip> load(const std::string& path, std::string& error);
    // Builds a clip from its JSON form; `path` names it in errors (and gives the default name).
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, const std::string& path,
                                                   std::string& error);
};

}  // namespace zen
