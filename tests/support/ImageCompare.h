// Comparing rendered pictures with committed references, within a tolerance: a pixel differs when
// any channel is off by more than `channelTolerance`, and the pictures match when at most
// `maxDifferingFraction` of the pixels differ. ZEN_UPDATE_REFERENCES=1 rewrites the references.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace zentest {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

bool loadPicture(const std::string& path, Picture& out, std::string* error);
Picture fromSurface(SDL_Surface* surface);

struct Difference {
    bool sameSize = false;
    int maxChannelDifference = 0;
    double differingFraction = 0;
};
Difference compare(const Picture& a, const Picture& b, int channelTolerance);

// Two drawings of one picture that may place an edge (or a nearest-sampled texel) up to `reach`
// pixels apart: a pixel off by more than `tolerance` is explained when each of its channels lies
// (within `tolerance`) between the least and the most the other picture has within `reach`
// pixels of it, both ways round. `unexplained` counts the rest; firstX/firstY is the first of them.
struct EdgeDifference {
    bool sameSize = false;
    size_t differing = 0, unexplained = 0;
    int firstX = -1, firstY = -1;
};
EdgeDifference compareAllowingEdgeMoves(const Picture& a, const Picture& b, int tolerance, int reach = 1);

// Empty when `actual` matches the reference (or the reference was just rewritten); otherwise why not.
std::string matchReference(SDL_Surface* actual, const std::string& referencePath, int channelTolerance = 24,
                           double maxDifferingFraction = 0.005);

std::string fixturePath(const std::string& name);  // tests/fixtures/backend/<name>

}  // namespace zentest
