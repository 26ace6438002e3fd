/*
 * Stores boxes in hashed grids, one per size class. insert picks the class, copies the entry into
 * each cell the box touches and records those cells in a Place; remove goes back to exactly those
 * cells, so an owner must keep its Place unchanged between the two calls.
 */
#include "engine/physics/RoomGrid.h"

#include <algorithm>

namespace zen {

const RoomGrid::Cell* RoomGrid::Level::find(int32_t x, int32_t y) const {
    if (cells.empty()) return nullptr;
    const size_t mask = cells.size() - 1;
    // The probe stops at the first unused slot, so the table must never be full; get keeps it at
    // most half full.
    for (size_t i = hash(x, y) & mask;; i = (i + 1) & mask) {
        const Cell& c = cells[i];
        if (!c.used) return nullptr;
        if (c.x == x && c.y == y) return &c;
    }
}

RoomGrid::Cell* RoomGrid::Level::find(int32_t x, int32_t y) {
    return const_cast<Cell*>(static_cast<const Level&>(*this).find(x, y));
}

// The reference holds only until the next get on this level, which may rehash and move the cells.
RoomGrid::Cell& RoomGrid::Level::get(int32_t x, int32_t y) {
    if ((used + 1) * 2 > cells.size()) {
        // Keep the cells that hold something; grow only if those alone fill half the table.
        size_t live = 0;
        for (const Cell& c : cells) live += c.used && !c.entries.empty();
        // With 16 slots, 3 live cells keep the size (8 is not above 8), while 4 double it to 32
        // (10 is above 8).
        size_t capacity = std::max<size_t>(cells.size(), 16);
        while ((live + 1) * 2 > capacity / 2) capacity *= 2;
        rehash(capacity);
    }
    const size_t mask = cells.size() - 1;
    for (size_t i = hash(x, y) & mask;; i = (i + 1) & mask) {
        Cell& c = cells[i];
        if (c.used && c.x == x && c.y == y) return c;
        if (!c.used) {
            c.used = true;
            c.x = x;
            c.y = y;
            ++used;
            return c;
        }
    }
}

// The capacity must be a power of two for the mask to work. Keys in the old table are distinct, so
// finding a free slot is enough.
void RoomGrid::Level::rehash(size_t capacity) {
    std::vector<Cell> old;
    old.swap(cells);
    cells.resize(capacity);
    used = 0;
    const size_t mask = capacity - 1;
    for (Cell& c : old) {
        if (!c.used || c.entries.empty()) continue;
        size_t i = hash(c.x, c.y) & mask;
        while (cells[i].used) i = (i + 1) & mask;
        cells[i] = std::move(c);
        ++used;
    }
}

void RoomGrid::insert(const Entry& e, Place& at) {
    const float* box = e.box;
    ++size_;
    const float extent = std::max({box[2] - box[0], box[3] - box[1], 0.0f});
    int level = 0;
    while (level < kLevels && cellSize(level) < extent) ++level;
    if (!finite(box) || level == kLevels) {
        at.level = kApart;
        apart_.push_back(e);
        return;
    }
    at.level = static_cast<int8_t>(level);
    at.x0 = cellOf(box[0], level), at.y0 = cellOf(box[1], level);
    at.x1 = cellOf(box[2], level), at.y1 = cellOf(box[3], level);
    Level& lv = levels_[level];
    for (int32_t y = at.y0; y <= at.y1; ++y)
        for (int32_t x = at.x0; x <= at.x1; ++x) {
            lv.get(x, y).entries.push_back(e);
            ++lv.entries;
        }
    present_ |= 1u << level;
}

namespace {
// Removes c's entry from a list (order does not matter); true if it was there.
bool drop(std::vector<RoomGrid::Entry>& v, const Collider2D* c) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].c == c) {
            // Overwriting with the last entry avoids shifting the rest.
            v[i] = v.back();
            v.pop_back();
            return true;
        }
    return false;
}
}  // namespace

void RoomGrid::remove(Collider2D* c, Place& at) {
    if (at.level == kNone) return;
    --size_;
    if (at.level == kApart) {
        drop(apart_, c);
    } else {
        Level& lv = levels_[at.level];
        for (int32_t y = at.y0; y <= at.y1; ++y)
            for (int32_t x = at.x0; x <= at.x1; ++x)
                if (Cell* cell = lv.find(x, y))
                    if (drop(cell->entries, c)) --lv.entries;
        if (lv.entries == 0) present_ &= ~(1u << at.level);  // its empty cells go at the next rehash
    }
    // The reset Place makes a second remove do nothing.
    at = Place{};
}

// Places given out earlier are not reset here; handing one to remove afterwards would still lower
// size_.
void RoomGrid::clear() {
    for (Level& lv : levels_) lv = Level{};
    present_ = 0;
    apart_.clear();
    size_ = 0;
}

}  // namespace zen
