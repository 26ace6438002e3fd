/*
 * Drives a RoomGrid and a plain map of boxes through the same inserts and removals, then compares
 * what the two find for a query box. Model keeps both in step, along with the Place that each
 * insert fills in and the matching removal needs. One test runs a long random sequence, the other
 * a fixed set of touching, infinite, NaN, huge and zero-size boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "engine/physics/RoomGrid.h"

using namespace zen;

namespace {

// The grid only stores the pointers it is given; these stand for colliders.
Collider2D* key(int i) {
    // Adding 1 keeps id 0 from becoming a null pointer: ids 0 and 1 give addresses 64 and 128.
    // They must never be dereferenced.
    return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(i + 1) * 64);
}

bool overlap(const float* a, const float* b) {
    // Edges are inclusive, so boxes that only touch overlap. A NaN coordinate makes its comparison
    // false, and with it the whole result.
    return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

struct Model {
    RoomGrid grid;
    std::map<int, std::vector<float>> boxes;
    std::map<int, RoomGrid::Place> places;

    void put(int i, const std::vector<float>& b) {
        // Putting an id that is already present replaces its box, so the old entry has to leave
        // the grid before insert overwrites its Place.
        take(i);
        RoomGrid::Entry e{{b[0], b[1], b[2], b[3]}, key(i), nullptr, i % 2 == 0};
        grid.insert(e, places[i]);
        boxes[i] = b;
    }
    void take(int i) {
        if (!boxes.count(i)) return;
        grid.remove(key(i), places[i]);
        boxes.erase(i);
    }
    // Every overlapping box exactly once, as a scan of all of them finds.
    void check(const std::vector<float>& q) {
        std::vector<Collider2D*> got, want;
        grid.overlapping(q.data(), [&](const RoomGrid::Entry& e) {
            EXPECT_TRUE(overlap(q.data(), e.box));
            got.push_back(e.c);
        });
        for (const auto& [i, b] : boxes)
            if (overlap(q.data(), b.data())) want.push_back(key(i));
        // Visiting order doesn't matter, but sorting keeps duplicates, so an entry reported twice
        // still fails the comparison.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got, want) << "query " << q[0] << " " << q[1] << " " << q[2] << " " << q[3];
        EXPECT_EQ(grid.size(), boxes.size());
    }
};

TEST(RoomGridTest, FindsEveryOverlappingBoxOnceAsBoxesComeMoveAndGo) {
    Model m;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-60, 60), unit(0, 1);
    auto randomBox = [&] {
        // Mostly toy-sized, some room-sized and a few as large as a whole scene.
        float r = unit(rng);
        float w = r < 0.8f ? 0.2f + 2 * unit(rng) : r < 0.97f ? 4 + 20 * unit(rng) : 200 * unit(rng);
        float h = w * (0.3f + unit(rng));
        float x = pos(rng), y = pos(rng);
        return std::vector<float>{x, y, x + w, y + h};
    };
    for (int i = 0; i < 400; ++i) m.put(i, randomBox());
    for (int round = 0; round < 3000; ++round) {
        // Ids 400 to 499 start out absent, so the rounds also cover first inserts and takes of
        // missing ids.
        int i = static_cast<int>(rng() % 500);
        if (rng() % 4 == 0)
            m.take(i);
        else
            m.put(i, randomBox());
        if (round % 10 == 0) m.check(randomBox());
    }
    for (int i = 0; i < 500; ++i) m.take(i);
    m.check({-1000, -1000, 1000, 1000});
    EXPECT_EQ(m.grid.size(), 0u);
}

TEST(RoomGridTest, EdgesAndOddCoordinates) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    Model m;
    m.put(0, {0, 0, 1, 1});
    m.put(1, {1, 1, 2, 2});  // touches 0 at a corner, on a cell boundary
    m.put(2, {-2.5f, -0.5f, -1, 0.5f});
    m.put(3, {-inf, -1, inf, 1});                        // a band across everything
    m.put(4, {nan, 0, 1, 1});                            // overlaps nothing
    // Floats near 3e9 are 256 apart, so the upper corner rounds to 3000000256 and the box is 256
    // wide.
    m.put(5, {3e9f, 3e9f, 3.0000002e9f, 3.0000002e9f});  // beyond the grid's coordinates
    m.put(6, {-1e30f, -1e30f, 1e30f, 1e30f});            // larger than any cell
    m.put(7, {2, 0, 2, 0});                              // a point
    const std::vector<std::vector<float>> queries = {
        {0, 0, 1, 1},           {2, 2, 3, 3},         {1, 1, 1, 1},
        {-3, -3, -2, -2},       {2, 0, 2, 0},         {3e9f, 3e9f, 3e9f, 3e9f},
        {-inf, -inf, inf, inf}, {nan, nan, nan, nan}, {-500, -500, 500, 500},
        {0.5f, 5, 0.6f, 6},
    };
    for (const auto& q : queries) m.check(q);
    for (int i : {3, 6, 1}) m.take(i);
    for (const auto& q : queries) m.check(q);
}

}  // namespace
