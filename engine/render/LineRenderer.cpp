/*
 * Turns a row of points into a ribbon of triangles with width, colour and texture running along
 * it, and reads and writes its gradient as scene data. worldPath() prepares the points and a 0..1
 * parameter, stripFromPath() lays pairs of vertices across the line, and roundFromPath() adds fans
 * for round ends and corners; draw() runs the three in that order on one shared path. The strip
 * and the corner fans use the same turn threshold, so that a corner is mitred or rounded but not
 * both. Working vectors are thread-local and keep their capacity from call to call.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldCodecs.h"

namespace zen {

// Scene data: {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...]}.
template <>
struct FieldCodec<Gradient> {
    static std::string type() { return "gradient"; }
    // Accepts rows of exactly `width` finite numbers with the time last. On failure `out` may hold
    // the rows read so far, which read() then drops.
    static bool readKeys(const json& j, size_t width, std::vector<std::vector<float>>& out) {
        if (!j.is_array()) return false;
        for (const auto& k : j) {
            if (!k.is_array() || k.size() != width) return false;
            std::vector<float> v;
            for (const auto& x : k) {
                if (!x.is_number() || !std::isfinite(x.get<float>())) return false;
                v.push_back(x.get<float>());
            }
            // Equal times are allowed, which lets a gradient change in a hard step.
            if (!out.empty() && v.back() < out.back().back()) return false;
            out.push_back(std::move(v));
        }
        return true;
    }
    static bool read(const json& j, Gradient& g, FieldReader& r) {
        std::vector<std::vector<float>> ck, ak;
        // Either set may be left out: an empty object is a valid gradient without keys.
        bool ok = j.is_object() && (!j.contains("colorKeys") || readKeys(j["colorKeys"], 4, ck)) &&
                  (!j.contains("alphaKeys") || readKeys(j["alphaKeys"], 2, ak));
        if (!ok) {
            r.error(
                "expected {\"colorKeys\": [[r, g, b, time], ...], \"alphaKeys\": [[alpha, time], ...]} "
                "with ascending times");
            return false;
        }
        // The gradient is touched only after both sets have passed, so bad data leaves the old
        // value in place.
        g = {};
        for (auto& k : ck) g.colorKeys.push_back({Color(k[0], k[1], k[2], 1), k[3]});
        for (auto& k : ak) g.alphaKeys.push_back({k[0], k[1]});
        return true;
    }
    static json write(const Gradient& g, FieldWriter&) {
        json c = json::array(), a = json::array();
        // The alpha of a colour key is not written, as evaluate() ignores it and read() sets it to
        // 1.
        for (auto& k : g.colorKeys) c.push_back({k.color.r, k.color.g, k.color.b, k.time});
        for (auto& k : g.alphaKeys) a.push_back({k.alpha, k.time});
        return {{"colorKeys", c}, {"alphaKeys", a}};
    }
    static void copy(const Gradient& a, Gradient& b, FieldRemap&) { b = a; }
};

ZEN_DEFINE_CLASS(LineRenderer) {
    b.field("positions", &LineRenderer::positions);
    b.field("useWorldSpace", &LineRenderer::useWorldSpace);
    b.field("loop", &LineRenderer::loop);
    b.field("startWidth", &LineRenderer::startWidth);
    b.field("endWidth", &LineRenderer::endWidth);
    b.field("startColor", &LineRenderer::startColor);
    b.field("endColor", &LineRenderer::endColor);
    b.field("colorGradient", &LineRenderer::colorGradient);
    b.field("materialColor", &LineRenderer::materialColor);
    b.field("texture", &LineRenderer::texture);
    b.field("numCapVertices", &LineRenderer::numCapVertices);
    b.field("numCornerVertices", &LineRenderer::numCornerVertices);
}

namespace {
constexpr size_t kMaxPositions = 1 << 20;
constexpr float kMiterLimit = 4;  // in half-widths
// Turns sharper than about 20 degrees get a round wedge; gentler ones stay mitred (no visible gap).
constexpr float kRoundTurnCos = 0.985f;
// Cosine of a whole turn safely gentler than that (2 cos² - 1, with a margin).
constexpr float kGentleTurnCos = 2 * kRoundTurnCos * kRoundTurnCos - 1 + 0.01f;
// Largest distance, in pixels, between a round arc and the chords that draw it.
constexpr float kArcTolerancePx = 0.35f;

// The unit normal to the left of d: (1, 0) gives (0, 1). A zero result means "no direction", and
// callers test for it.
Vec2 normalOf(Vec2 d) {
    float l = d.length();
    return l > 1e-9f ? Vec2{-d.y / l, d.x / l} : Vec2{0, 0};
}
}  // namespace

void LineRenderer::setPositionCount(int n) {
    // Negative counts become 0 before the cast, which would otherwise turn -1 into a huge size.
    positions.resize(std::min(static_cast<size_t>(std::max(n, 0)), kMaxPositions));
}

void LineRenderer::setPosition(int i, Vec3 p) {
    if (i >= 0 && static_cast<size_t>(i) < positions.size()) positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
    return i >= 0 && static_cast<size_t>(i) < positions.size() ? positions[static_cast<size_t>(i)] : Vec3{};
}

Color LineRenderer::colorAt(float t) const {
    t = clamp01(t);
    // A single key of either kind puts the gradient in charge and start and end colours no longer
    // count; with alpha keys alone the colour is white before the material colour is applied.
    Color c = colorGradient.empty() ? Color::lerp(startColor, endColor, t) : colorGradient.evaluate(t);
    return c * materialColor;
}

// Returns whether the path is closed, not whether it is usable: with fewer than two finite points
// it gives false and leaves `at` empty, so callers check the size of `p` before reading `at`.
bool LineRenderer::worldPath(std::vector<Vec3>& p, std::vector<float>& at) const {
    p.clear();
    at.clear();
    p.reserve(positions.size() + 1);
    const Mat4* m = useWorldSpace ? nullptr : &transform().localToWorld();
    for (const Vec3& v : positions) {
        Vec3 w = m ? m->point(v) : v;
        // A point that is not finite is left out, and its neighbours are joined directly.
        if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) continue;
        p.push_back(w);
    }
    if (p.size() < 2) return false;
    // Two points cannot enclose anything, so a loop needs three. The first is then repeated at the
    // end, which makes the closing segment an ordinary one and n one more than the points kept.
    bool closed = loop && p.size() >= 3;
    if (closed) p.push_back(p.front());
    size_t n = p.size();

    // Parameter along the line by length (by index when it has no length).
    at.assign(n, 0);
    float total = 0;
    // Segments of length 3 and 1 give 0, 0.75 and 1, so colour, width and texture advance evenly
    // with distance rather than per point.
    for (size_t i = 1; i < n; ++i) at[i] = total += Vec3::distance(p[i - 1], p[i]);
    for (size_t i = 0; i < n; ++i)
        at[i] = total > 1e-9f ? at[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    return closed;
}

void LineRenderer::buildStrip(std::vector<LineVertex>& out) const {
    thread_local std::vector<Vec3> p;
    thread_local std::vector<float> at;
    bool closed = worldPath(p, at);
    stripFromPath(p, at, closed, out);
}

void LineRenderer::stripFromPath(const std::vector<Vec3>& p, const std::vector<float>& at, bool closed,
                                 std::vector<LineVertex>& out) const {
    if (p.size() < 2) return;
    size_t n = p.size();
    out.reserve(out.size() + 2 * n + 16);

    // Normal of the segment leaving point i (skipping repeated points), and arriving at it; each
    // segment's own normal is worked out once.
    thread_local std::vector<Vec2> seg;
    seg.resize(n - 1);
    // Only x and y count: a segment that moves purely in depth gets a zero normal and is treated
    // like a repeated point.
    for (size_t i = 0; i + 1 < n; ++i) seg[i] = normalOf((p[i + 1] - p[i]).xy());
    auto outgoing = [&](size_t i) {
        if (i + 1 < n && (seg[i].x != 0 || seg[i].y != 0)) return seg[i];
        // The next point repeats this one, so look further along for the first that differs.
        for (size_t j = i + 1; j < n; ++j)
            if (Vec2 nn = normalOf((p[j] - p[i]).xy()); nn.x != 0 || nn.y != 0) return nn;
        return Vec2{0, 0};
    };
    auto incoming = [&](size_t i) {
        if (i > 0 && (seg[i - 1].x != 0 || seg[i - 1].y != 0)) return seg[i - 1];
        for (size_t j = i; j-- > 0;)
            if (Vec2 nn = normalOf((p[i] - p[j]).xy()); nn.x != 0 || nn.y != 0) return nn;
        return Vec2{0, 0};
    };
    // Adds the left edge (v = 0) and then the right edge (v = 1). The strip depends on this order
    // throughout; `scale` lengthens the offset at a mitre.
    auto pair = [&](size_t i, Vec2 nrm, float scale) {
        float hw = widthAt(at[i]) * 0.5f * scale;
        Color c = colorAt(at[i]);
        out.push_back({p[i] + Vec3(nrm * hw), c, at[i], 0});
        out.push_back({p[i] - Vec3(nrm * hw), c, at[i], 1});
    };

    Vec2 firstNormal{0, 1};
    for (size_t i = 0; i < n; ++i) {
        Vec2 n0 = incoming(i), n1 = outgoing(i);
        // Both ends of a closed path are the same point, so both get the same two normals and
        // their edges meet.
        if (closed && (i == 0 || i == n - 1)) {  // the seam joins the last segment to the first
            n0 = incoming(n - 1);
            n1 = outgoing(0);
        }
        bool has0 = n0.x != 0 || n0.y != 0, has1 = n1.x != 0 || n1.y != 0;
        // No point before or after differs in x and y, so the line has no direction; a fixed
        // upright normal still gives it a width.
        if (!has0 && !has1) {
            pair(i, firstNormal, 1);
            continue;
        }
        // The ends of an open line have a segment on one side only and are cut square across it.
        if (!has0 || !has1) {
            pair(i, has0 ? n0 : n1, 1);
            if (i == 0) firstNormal = has0 ? n0 : n1;
            continue;
        }
        Vec2 m = n0 + n1;
        float ml = m.length();
        // Two unit normals add up to a length of twice the cosine of half the angle between them.
        // A right-angle turn gives ml = 1.414 and cosHalf = 0.707.
        float cosHalf = ml * 0.5f;  // cos of half the turn
        // A round join fills the outside of a real turn with its own wedge (buildRoundTriangles).
        bool wedge = numCornerVertices > 0 && cosHalf < kRoundTurnCos;
        // The first test catches a line doubling back on itself, where the normals cancel, before
        // anything is divided by cosHalf. The limit of 4 is passed at turns sharper than about 151
        // degrees, whose mitre would stick out as a long spike.
        if (ml < 1e-6f || 1.0f / cosHalf > kMiterLimit || wedge) {
            // Bevel: finish the incoming segment, start the outgoing one.
            if (closed && i == 0) {
                // At the seam each end lays only its own side of the corner; the other end of the
                // path supplies the second.
                pair(i, n1, 1);
            } else if (closed && i == n - 1) {
                pair(i, n0, 1);
            } else {
                pair(i, n0, 1);
                pair(i, n1, 1);
            }
            continue;
        }
        // The mitre is longer than half the width so that the ribbon keeps its width on both
        // sides: 1.414 times at a right angle.
        pair(i, m / ml, 1.0f / cosHalf);
    }
}

namespace {
// Chords for an arc of `sweep` radians at `radiusPx` pixels, fine enough to look round at any zoom.
int arcSegments(float sweep, float radiusPx, int atLeast) {
    // The middle of a chord lies r * (1 - cos(step / 2)) inside the arc, and this solves for the
    // step that keeps it within the tolerance. At 10 pixels the step is about 0.53 radians, so a
    // half disc takes 6 chords. An arc smaller than the tolerance gets a step wider than a half
    // turn.
    float step = radiusPx > kArcTolerancePx ? 2 * std::acos(1 - kArcTolerancePx / radiusPx) : 3.2f;
    int n = static_cast<int>(std::ceil(std::fabs(sweep) / std::max(step, 0.05f)));
    return std::clamp(std::max(n, atLeast), 1, 64);
}

// Appends `segs` separate triangles around c, starting in the direction `from` and turning
// anticlockwise when `sweep` is positive. All share one u, hence one place along the texture.
void fan(std::vector<LineVertex>& out, Vec3 c, Vec2 from, float sweep, float r, Color col, float u,
         int segs) {
    float a0 = std::atan2(from.y, from.x);
    Vec3 prev = c + Vec3(Vec2{std::cos(a0), std::sin(a0)} * r);
    for (int k = 1; k <= segs; ++k) {
        // Worked out from k instead of added up, so rounding does not build up and the last chord
        // ends at the full sweep.
        float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(segs);
        Vec3 next = c + Vec3(Vec2{std::cos(a), std::sin(a)} * r);
        out.push_back({c, col, u});
        out.push_back({prev, col, u});
        out.push_back({next, col, u});
        prev = next;
    }
}
}  // namespace

void LineRenderer::buildRoundTriangles(std::vector<LineVertex>& out, float pixelsPerUnit) const {
    if (numCapVertices <= 0 && numCornerVertices <= 0) return;
    thread_local std::vector<Vec3> p;
    thread_local std::vector<float> at;
    bool closed = worldPath(p, at);
    roundFromPath(p, at, closed, out, pixelsPerUnit);
}

void LineRenderer::roundFromPath(const std::vector<Vec3>& p, const std::vector<float>& at, bool closed,
                                 std::vector<LineVertex>& out, float pixelsPerUnit) const {
    if (numCapVertices <= 0 && numCornerVertices <= 0) return;
    size_t n = p.size();
    if (n < 2) return;
    auto dirAt = [&](size_t from, size_t to) { return (p[to] - p[from]).xy(); };
    if (numCapVertices > 0 && !closed) {
        // Half discs beyond both ends, on the first and last segments that have a length.
        size_t a = 1;
        while (a < n && dirAt(0, a).length() < 1e-9f) ++a;
        // Ends at the last point that differs from the end, plus one, or at 0 if there is none, in
        // which case no caps are made.
        size_t z = n - 1;
        while (z > 0 && dirAt(z - 1, n - 1).length() < 1e-9f) --z;
        if (a < n && z > 0) {
            const float pi = 3.14159265f;
            Vec2 nStart = normalOf(dirAt(0, a)), nEnd = normalOf(dirAt(z - 1, n - 1));
            float r0 = widthAt(at[0]) * 0.5f, r1 = widthAt(at[n - 1]) * 0.5f;
            // From the left normal, half a turn anticlockwise passes behind the start: for a line
            // going right, from up through left to down.
            fan(out, p[0], nStart, pi, r0, colorAt(at[0]), at[0],
                arcSegments(pi, r0 * pixelsPerUnit, numCapVertices));
            // The end cap starts from the right normal instead, so the same half turn passes in
            // front of the line.
            fan(out, p[n - 1], nEnd * -1.0f, pi, r1, colorAt(at[n - 1]), at[n - 1],
                arcSegments(pi, r1 * pixelsPerUnit, numCapVertices));
        }
    }
    if (numCornerVertices > 0) {
        size_t last = n - 1;
        // An open line has corners only between its ends. A closed one also has a corner at point
        // 0, whose previous point is n - 2 because n - 1 repeats point 0.
        for (size_t i = closed ? 0 : 1; i < last; ++i) {
            size_t prevI = i == 0 ? n - 2 : i - 1;
            Vec2 d0 = dirAt(prevI, i), d1 = dirAt(i, i + 1);
            // Most points of a hand-drawn stroke barely turn: rejected without a square root.
            float l0 = d0.x * d0.x + d0.y * d0.y, l1 = d1.x * d1.x + d1.y * d1.y,
                  dot = d0.x * d1.x + d0.y * d1.y;
            // Squaring both sides of "cosine of the turn >= limit" avoids the roots, and dot > 0
            // keeps sharp reversals from passing as gentle. This drops turns below about 18
            // degrees; those up to about 20 go on to the exact test.
            if (dot > 0 && dot * dot >= kGentleTurnCos * kGentleTurnCos * l0 * l1) continue;
            if (d0.length() < 1e-9f || d1.length() < 1e-9f) continue;
            Vec2 n0 = normalOf(d0), n1 = normalOf(d1);
            if ((n0 + n1).length() * 0.5f >= kRoundTurnCos) continue;  // mitred in the strip
            float cross = d0.x * d1.y - d0.y * d1.x;
            // Turning left puts the outside on the right (-normal), and the other way round.
            Vec2 from = cross > 0 ? n0 * -1.0f : n0;
            Vec2 to = cross > 0 ? n1 * -1.0f : n1;
            // The signed angle from one outer normal to the other, the short way round. Going
            // right and then up, the outside runs from (0, -1) to (1, 0), a sweep of +90 degrees.
            float sweep = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
            float r = widthAt(at[i]) * 0.5f;
            fan(out, p[i], from, sweep, r, colorAt(at[i]), at[i],
                arcSegments(sweep, r * pixelsPerUnit, numCornerVertices));
        }
    }
}

// Each vertex from the third on closes a triangle with the two before it. Every other one has
// those two swapped to keep the winding the same: vertices 0 to 3 give 0, 1, 2 and 2, 1, 3.
void LineRenderer::stripToTriangles(const std::vector<LineVertex>& s, std::vector<LineVertex>& out) {
    for (size_t i = 2; i < s.size(); ++i) {
        if (i % 2 == 0) {
            out.push_back(s[i - 2]);
            out.push_back(s[i - 1]);
        } else {
            out.push_back(s[i - 1]);
            out.push_back(s[i - 2]);
        }
        out.push_back(s[i]);
    }
}

void LineRenderer::draw(DrawList& out, const RenderView& view) const {
    thread_local std::vector<Vec3> path;
    thread_local std::vector<float> at;
    thread_local std::vector<LineVertex> strip, round;
    thread_local std::vector<DrawVertex> win;
    strip.clear();
    round.clear();
    bool closed = worldPath(path, at);
    stripFromPath(path, at, closed, strip);
    // Fewer than two usable points leave the strip empty, and then there are no caps or corners to
    // draw either.
    if (strip.size() < 3) return;
    roundFromPath(path, at, closed, round, view.pixelsPerUnit);
    int tex = -1;
    if (texture && texture->pixelWidth > 0 && texture->pixelHeight > 0) {
        // Sharp enough for the ribbon's widest point across the picture's height.
        float across = std::max(startWidth, endWidth) * view.pixelsPerUnit;
        // A ribbon 0.5 units wide at 100 pixels per unit is 50 pixels across, so a picture 64
        // pixels high is asked for at a scale of about 0.78.
        tex = view.texture(out, *texture, across / static_cast<float>(texture->pixelHeight));
    }
    // Each vertex goes to window pixels once; its box decides whether the line is drawn at all.
    auto toDraw = [&](const LineVertex& l) {
        Vec2 p = view.toWindow(l.position);
        return DrawVertex{p.x,
                          p.y,
                          l.u,
                          tex < 0 ? 0.5f : l.v,
                          colorByte(l.color.r),
                          colorByte(l.color.g),
                          colorByte(l.color.b),
                          colorByte(l.color.a)};
    };
    win.resize(strip.size());
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (size_t i = 0; i < strip.size(); ++i) {
        win[i] = toDraw(strip[i]);
        lo = {std::min(lo.x, win[i].x), std::min(lo.y, win[i].y)};
        hi = {std::max(hi.x, win[i].x), std::max(hi.y, win[i].y)};
    }
    for (const LineVertex& l : round) {  // caps reach past the strip's ends
        Vec2 p = view.toWindow(l.position);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 box[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    if (view.offscreen(box)) return;
    // This count must match the writes below exactly, as v moves on without a check: 4 strip
    // vertices and 18 fan vertices make 6 + 18 = 24. Nothing else may be added to `out` until they
    // are done, or v could point into freed memory.
    DrawVertex* v = out.triangles(tex, 3 * (win.size() - 2) + round.size() / 3 * 3);
    for (size_t i = 2; i < win.size(); ++i) {
        // The strip's triangles, wound as stripToTriangles does.
        *v++ = win[i % 2 == 0 ? i - 2 : i - 1];
        *v++ = win[i % 2 == 0 ? i - 1 : i - 2];
        *v++ = win[i];
    }
    for (size_t i = 0; i + 2 < round.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) *v++ = toDraw(round[i + k]);
}

}  // namespace zen
