/*
 * Turns an outline of any winding into convex counter-clockwise pieces and hands them on as shape
 * pieces. shapeChanged compares points with the copy used last time and, when they differ, has
 * decompose refill cache_; buildPieces then reads cache_ only, so it gives current pieces only
 * after shapeChanged has run. Inside decompose the outline is tidied and turned counter-clockwise
 * first, because each later test reads the sign of cross on that assumption.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

namespace zen {

ZEN_DEFINE_CLASS(PolygonCollider2D) {
    b.field("points", &PolygonCollider2D::points);
}

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, 0 for a straight line.
// (0,0), (1,0), (0,1) gives 1. Widening to double before subtracting keeps float rounding from
// flipping the sign.
double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Strictly inside or on the edges of the counter-clockwise triangle abc.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool convex(const std::vector<int>& poly, const std::vector<Vec2>& v) {
    size_t n = poly.size();
    // Straight corners (cross of 0) pass; a right turn fails. The indices wrap, so the corners at
    // the seam are tested too.
    for (size_t i = 0; i < n; ++i)
        if (cross(v[poly[i]], v[poly[(i + 1) % n]], v[poly[(i + 2) % n]]) < 0) return false;
    return true;
}

// Two pieces sharing an edge become one when the result is convex and small enough.
bool tryMerge(const std::vector<int>& p, const std::vector<int>& q, const std::vector<Vec2>& v,
              size_t maxVertices, std::vector<int>& out) {
    size_t m = p.size(), k = q.size();
    // The two shared corners are counted once, so two triangles give 3 + 3 - 2 = 4 vertices.
    if (m + k - 2 > maxVertices) return false;
    for (size_t i = 0; i < m; ++i) {
        int a = p[i], b = p[(i + 1) % m];
        for (size_t j = 0; j < k; ++j) {
            // Both pieces run counter-clockwise, so an edge a-b of p appears in q as b-a.
            if (q[j] != b || q[(j + 1) % k] != a) continue;
            out.clear();
            // With p = {0,1,2} and q = {0,2,3} the shared edge has a = 2 and b = 0: this loop
            // gives 0,1,2 and the next adds 3.
            for (size_t s = 0; s < m; ++s) out.push_back(p[(i + 1 + s) % m]);  // b ... a
            for (size_t s = 2; s < k; ++s) out.push_back(q[(j + s) % k]);      // after a, before b
            return convex(out, v);
        }
    }
    return false;
}

}  // namespace

bool PolygonCollider2D::decompose(const std::vector<Vec2>& outline, int maxVertices,
                                  std::vector<std::vector<Vec2>>& out) {
    out.clear();
    std::vector<Vec2> v;
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        // Repeated neighbours would make edges of no length, whose cross of 0 looks like a
        // straight corner.
        if (v.empty() || !(v.back() == p)) v.push_back(p);
    }
    while (v.size() > 1 && v.front() == v.back()) v.pop_back();
    if (v.size() < 3) return false;
    double area = 0;
    // The sum is twice the signed area, so its sign is the winding: a clockwise unit square gives
    // -2 and is reversed below.
    for (size_t i = 0; i < v.size(); ++i) area += cross({0, 0}, v[i], v[(i + 1) % v.size()]);
    if (std::fabs(area) < 1e-12) return false;
    if (area < 0) std::reverse(v.begin(), v.end());

    std::vector<int> all(v.size());
    for (size_t i = 0; i < v.size(); ++i) all[i] = static_cast<int>(i);
    std::vector<std::vector<int>> pieces;
    bool ok = true;
    if (convex(all, v)) {
        pieces.push_back(all);
    } else {
        // Ear clipping.
        std::vector<int> idx = all;
        while (idx.size() > 3) {
            size_t n = idx.size();
            bool cut = false;
            for (size_t i = 0; i < n && !cut; ++i) {
                int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
                double turn = cross(v[a], v[b], v[c]);
                // Removing it loses no area, so no piece is made. The loop still ends, as each
                // pass either shortens idx by one or breaks.
                if (turn == 0) {  // a straight point: drop it
                    idx.erase(idx.begin() + static_cast<long>(i));
                    cut = true;
                    break;
                }
                if (turn < 0) continue;
                bool ear = true;
                for (int o : idx) {
                    // A vertex lying exactly on a corner would count as inside the triangle and
                    // block the ear, so it is skipped by position as well as by index.
                    if (o == a || o == b || o == c || v[o] == v[a] || v[o] == v[b] || v[o] == v[c]) continue;
                    if (inTriangle(v[o], v[a], v[b], v[c])) {
                        ear = false;
                        break;
                    }
                }
                if (!ear) continue;
                pieces.push_back({a, b, c});
                idx.erase(idx.begin() + static_cast<long>(i));
                cut = true;
            }
            if (!cut) {  // crosses itself: keep what was cut
                ok = false;
                break;
            }
        }
        // The last three corners become a piece only if they enclose area; a flat remainder is
        // left out.
        if (ok && idx.size() == 3 && cross(v[idx[0]], v[idx[1]], v[idx[2]]) > 0) pieces.push_back(idx);
        // Merge neighbours while they stay convex.
        for (bool merged = true; merged;) {
            merged = false;
            // The scan starts again after each merge, since the erase shifts the later pieces and
            // the grown piece may now fit one it was refused before. Each merge removes one piece,
            // so this ends.
            for (size_t i = 0; i < pieces.size() && !merged; ++i)
                for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                    std::vector<int> m;
                    if (tryMerge(pieces[i], pieces[j], v, static_cast<size_t>(maxVertices), m)) {
                        pieces[i] = std::move(m);
                        pieces.erase(pieces.begin() + static_cast<long>(j));
                        merged = true;
                    }
                }
        }
    }
    for (const auto& p : pieces) {
        if (p.size() > static_cast<size_t>(maxVertices)) {
            // A convex outline with too many points: fan it into pieces that fit.
            for (size_t s = 1; s + 1 < p.size(); s += static_cast<size_t>(maxVertices) - 2) {
                std::vector<Vec2> fan{v[p[0]]};
                for (size_t t = s; t < p.size() && fan.size() < static_cast<size_t>(maxVertices); ++t)
                    fan.push_back(v[p[t]]);
                if (fan.size() >= 3) out.push_back(std::move(fan));
            }
            continue;
        }
        std::vector<Vec2> piece;
        for (int i : p) piece.push_back(v[i]);
        out.push_back(std::move(piece));
    }
    return ok;
}

// The offset is added to copies, so cache_ stays in local units and can be reused when only the
// offset differs.
void PolygonCollider2D::buildPieces(std::vector<ShapePiece>& out) const {
    for (const auto& piece : cache_) {
        ShapePiece p;
        for (Vec2 q : piece) p.vertices.push_back(q + offset);
        out.push_back(std::move(p));
    }
}

PolygonCollider2D::PolygonCollider2D() {
    shapeCheck_ = [](Collider2D& c) {
        return static_cast<PolygonCollider2D&>(c).PolygonCollider2D::shapeChanged();
    };
}

bool PolygonCollider2D::shapeChanged() {
    // lastValid_ makes the first call build even when points is empty and so equals the initial
    // lastPoints_.
    if (lastValid_ && points == lastPoints_) return false;
    lastPoints_ = points;
    lastValid_ = true;
    // decompose must stay first in this condition: it refills cache_ as a side effect, and a test
    // placed before it could skip that. An empty outline fails without a warning.
    if (!decompose(points, b2_maxPolygonVertices, cache_) && !warned_ && !points.empty()) {
        warned_ = true;
        Log::warning("PolygonCollider2D on " + gameObject().path() +
                     ": the outline is degenerate or crosses itself; only part of it collides");
    }
    return true;
}

}  // namespace zen
