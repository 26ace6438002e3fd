// The rides of the three slides: a character dropped on a slide's point is taken over (it cannot
// be picked up), climbs and slides down (or hops on the spot), then is handed back to the player
// and sorted by its height. Each ride keeps only the point it was started for and reads the point's
// first child, the rider, at every step; a missing piece ends the step.
#pragma once
#include <string>

namespace zen {
class Transform;
}

namespace slides {

enum class Kind { UpThenDown, UpThenStairs, Hop };

// Starts one ride for the object placed on `point`.
void ride(zen::Transform* point, Kind kind);

}  // namespace slides
