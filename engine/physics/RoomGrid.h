// RoomGrid: boxes in grids of square cells, one grid per size class (cells of 1, 2, 4, ... units;
// a box goes into the finest grid whose cells are at least as large, so it lies in at most 2 x 2
// of them). Finding the boxes that overlap one reads a few cells per size class present, instead
// of walking a tree whose nodes lie all over memory. Boxes that fit no class (larger than any, or
// with coordinates that are not finite) are kept apart and looked at by every query.
// Internal to engine/physics: the rooms of transform-driven colliders.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace zen {

class Collider2D;

class RoomGrid {
  public:
    struct Entry {
        float box[4];  // lower x, y, upper x, y
        Collider2D* c;
        const void* group;  // its object: colliders of one object never pair
        bool trigger;
    };
    // Where an entry was put; kept by its owner and handed back to remove it.
    struct Place {
        int8_t level = kNone;
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its cells, inclusive
    };

    void insert(const Entry& e, Place& at);
    void remove(Collider2D* c, Place& at);
    void clear();
    size_t size() const { return size_; }

    // Calls f(const Entry&) once for each entry whose box overlaps (or touches) box.
    template <class F>
    void overlapping(const float box[4], F&& f) const;

    static constexpr int8_t kNone = -1;
    static constexpr int8_t kApart = 127;  // in apart_

    // Whether two boxes (lower x, y, upper x, y) overlap or touch.
    static bool overlap(const float* a, const float* b) {
        return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
    }

  private:
    static constexpr int kLevels = 24;  // cells up to 2^23 units
    static constexpr int32_t kClamp = 1 << 30;
    struct Cell {
        int32_t x = 0, y = 0;
        bool used = false;
        std::vector<Entry> entries;
    };
    // One size class: open addressing over cells, linear probing, power-of-two capacity. A cell
    // that empties keeps its slot until the next rehash, which leaves empty cells out.
    struct Level {
        std::vector<Cell> cells;
        size_t used = 0;     // slots in use
        size_t entries = 0;  // entries in all cells (one per cell an entry lies in)
        const Cell* find(int32_t x, int32_t y) const;
        Cell* find(int32_t x, int32_t y);
        Cell& get(int32_t x, int32_t y);
        void rehash(size_t capacity);
    };

    static bool finite(const float* b) {
        return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]);
    }
    static float cellSize(int level) { return std::ldexp(1.0f, level); }
    static int32_t cellOf(float v, int level) {
        float q = std::floor(std::ldexp(v, -level));
        if (q < -kClamp) return -kClamp;
        if (q > kClamp) return kClamp;
        return static_cast<int32_t>(q);
    }
    static size_t hash(int32_t x, int32_t y) {
        uint64_t k = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
    // The one cell of a level that reports a pair: the one holding the lower corner of the
    // overlap, which both boxes' cells include.
    template <class F>
    static void reportIn(const Cell& cell, int level, const float* box, F& f);

    Level levels_[kLevels];
    uint32_t present_ = 0;  // bit per level with entries
    std::vector<Entry> apart_;
    size_t size_ = 0;
};

template <class F>
void RoomGrid::reportIn(const Cell& cell, int level, const float* box, F& f) {
    for (const Entry& e : cell.entries) {
        if (!overlap(box, e.box)) continue;
        float cx = box[0] > e.box[0] ? box[0] : e.box[0];
        float cy = box[1] > e.box[1] ? box[1] : e.box[1];
        if (cellOf(cx, level) != cell.x || cellOf(cy, level) != cell.y) continue;
        f(e);
    }
}

template <class F>
void RoomGrid::overlapping(const float box[4], F&& f) const {
    for (const Entry& e : apart_)
        if (overlap(box, e.box)) f(e);
    const bool ok = finite(box);
    for (uint32_t bits = present_; bits; bits &= bits - 1) {
        const int level = __builtin_ctz(bits);
        const Level& lv = levels_[level];
        int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (ok) {
            x0 = cellOf(box[0], level), y0 = cellOf(box[1], level);
            x1 = cellOf(box[2], level), y1 = cellOf(box[3], level);
        }
        // A box much larger than this level's cells: walking its cells would visit more than the
        // level holds, so look at every cell there is instead.
        if (!ok || (x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(lv.used)) {
            for (const Cell& cell : lv.cells)
                if (cell.used) reportIn(cell, level, box, f);
            continue;
        }
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                if (const Cell* cell = lv.find(static_cast<int32_t>(x), static_cast<int32_t>(y)))
                    reportIn(*cell, level, box, f);
    }
}

}  // namespace zen
