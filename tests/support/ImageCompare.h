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

// Empty when `actual` matches the reference (or the reference was just rewritten); otherwise why not.
std::string matchReference(SDL_Surface* actual, const std::string& referencePath, int channelTolerance = 24,
                           double maxDifferingFraction = 0.005);

std::string fixturePath(const std::string& name);  // tests/fixtures/backend/<name>

}  // namespace zentest
