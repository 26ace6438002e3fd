/*
 * Keeps one process-wide state behind st() and turns its 64-bit outputs into floats and ints.
 * initState refills all four words from a seed. value and both ranges draw through next, so the
 * order of calls decides every later number; an int range with max <= min draws nothing.
 */
#include "engine/core/Random.h"

namespace zen {

namespace {
// xoshiro256** seeded through splitmix64: small, fast, and identical everywhere.
struct State {
    uint64_t s[4];
};
State& st() {
    static State s = [] {
        State x{};
        uint64_t z = 0x5eed;
        for (auto& v : x.s) {
            z += 0x9e3779b97f4a7c15ull;
            uint64_t t = z;
            t = (t ^ (t >> 30)) * 0xbf58476d1ce4e5b9ull;
            t = (t ^ (t >> 27)) * 0x94d049bb133111ebull;
            v = t ^ (t >> 31);
        }
        return x;
    }();
    return s;
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::initState(uint64_t seed) {
    uint64_t z = seed;
    for (auto& v : st().s) {
        z += 0x9e3779b97f4a7c15ull;
        uint64_t t = z;
        t = (t ^ (t >> 30)) * 0xbf58476d1ce4e5b9ull;
        t = (t ^ (t >> 27)) * 0x94d049bb133111ebull;
        v = t ^ (t >> 31);
    }
}

uint64_t Random::next() {
    auto& s = st().s;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

float Random::value() {
    // The top 24 bits fit a float exactly; dividing by 16777215 lets the result reach 1.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first: INT_MIN to INT_MAX spans 4294967295, beyond int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

}  // namespace zen
