// Plays a shipped place the way a young child does (random taps, drags to anywhere, flicks, the
// character bar, leaving and coming back), in-process at the fixed time step, and checks after
// each play what a parent would: everything a child can drag is still there, visible, inside the
// place, off the drag layer and draggable; no position is non-finite; what was left comes back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zentest {

struct ChildPlayResult {
    std::vector<std::string> faults;  // one line each, naming the place, the play and the object
    double gameSeconds = 0;
    int plays = 0;
    int visits = 0;
};

// The game's content must be the content root and its project loaded into the runtime's build
// list. Plays `place` for `gameSeconds` of game time from `seed`, in a fresh data directory.
ChildPlayResult playLikeAChild(const std::string& place, uint64_t seed, double gameSeconds);

// With the view at each end of `place`, takes everything draggable in view by its inner side and
// lets it go at the screen's outer edge, then at its bottom; checks each after it landed.
// `screenShape` (0..3) picks the screen as the seed does.
ChildPlayResult letGoAtTheEdges(const std::string& place, uint64_t screenShape);

}  // namespace zentest
