// The seedable random source of the runtime. Same seed, same sequence, on every machine.
#pragma once
#include <cstdint>

namespace zen {

class Random {
  public:
    static void initState(uint64_t seed);
    static float value();                      // [0, 1]
    static float range(float min, float max);  // [min, max]
    static int range(int min, int max);        // [min, max), min when max <= min
    static uint64_t next();
};

}  // namespace zen
