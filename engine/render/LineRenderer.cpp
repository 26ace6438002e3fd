#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldCodecs.h"

namespace zen {

// Scene data: {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...]}.
template <>
struct FieldCodec<Gradient> {
    static std::string type() { return "gradient"; }
    static bool readKeys(const json& j, size_t width, std::vector<std::vector<float>>& out) {
        if (!j.is_array()) return false;
        for (const auto& k : j) {
            if (!k.is_array() || k.size() != width) return false;
            std::vector<float> v;
            for (const auto& x : k) {
                if (!x.is_number() || !std::isfinite(x.get<float>())) return false;
                v.push_back(x.get<float>());
            }
            if (!out.empty() && v.back() < out.back().back()) return false;
            out.push_back(std::move(v));
        }
        return true;
    }
    static bool read(const json& j, Gradient& g, FieldReader& r) {
        std::vector<std::vector<float>> ck, ak;
        bool ok = j.is_object() && (!j.contains("colorKeys") || readKeys(j["colorKeys"], 4, ck)) &&
                  (!j.contains("alphaKeys") || readKeys(j["alphaKeys"], 2, ak));
        if (!ok) {
            r.error(
                "expected {\"colorKeys\": [[r, g, b, time], ...], \"alphaKeys\": [[alpha, time], ...]} "
                "with ascending times");
            return false;
        }
        g = {};
        for (auto& k : ck) g.colorKeys.push_back({Color(k[0], k[1], k[2], 1), k[3]});
        for (auto& k : ak) g.alphaKeys.push_back({k[0], k[1]});
        return true;
    }
    static json write(const Gradient& g, FieldWriter&) {
        json c = json::array(), a = json::array();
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
}

namespace {
constexpr size_t kMaxPositions = 1 << 20;
constexpr float kMiterLimit = 4;  // in half-widths

Vec2 normalOf(Vec2 d) {
    float l = d.length();
    return l > 1e-9f ? Vec2{-d.y / l, d.x / l} : Vec2{0, 0};
}
}  // namespace

void LineRenderer::setPositionCount(int n) {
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
    Color c = colorGradient.empty() ? Color::lerp(startColor, endColor, t) : colorGradient.evaluate(t);
    return c * materialColor;
}

void LineRenderer::buildStrip(std::vector<LineVertex>& out) const {
    std::vector<Vec3> p;
    p.reserve(positions.size() + 1);
    for (const Vec3& v : positions) {
        Vec3 w = useWorldSpace ? v : transform().transformPoint(v);
        if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) continue;
        p.push_back(w);
    }
    if (p.size() < 2) return;
    bool closed = loop && p.size() >= 3;
    if (closed) p.push_back(p.front());
    size_t n = p.size();

    // Parameter along the line by length (by index when it has no length).
    std::vector<float> at(n, 0);
    float total = 0;
    for (size_t i = 1; i < n; ++i) at[i] = total += Vec3::distance(p[i - 1], p[i]);
    for (size_t i = 0; i < n; ++i)
        at[i] = total > 1e-9f ? at[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);

    // Normal of the segment leaving point i (skipping repeated points), and arriving at it.
    auto outgoing = [&](size_t i) {
        for (size_t j = i + 1; j < n; ++j)
            if (Vec2 nn = normalOf((p[j] - p[i]).xy()); nn.x != 0 || nn.y != 0) return nn;
        return Vec2{0, 0};
    };
    auto incoming = [&](size_t i) {
        for (size_t j = i; j-- > 0;)
            if (Vec2 nn = normalOf((p[i] - p[j]).xy()); nn.x != 0 || nn.y != 0) return nn;
        return Vec2{0, 0};
    };
    auto pair = [&](size_t i, Vec2 nrm, float scale) {
        float hw = widthAt(at[i]) * 0.5f * scale;
        Color c = colorAt(at[i]);
        out.push_back({p[i] + Vec3(nrm * hw), c, at[i], 0});
        out.push_back({p[i] - Vec3(nrm * hw), c, at[i], 1});
    };

    Vec2 firstNormal{0, 1};
    for (size_t i = 0; i < n; ++i) {
        Vec2 n0 = incoming(i), n1 = outgoing(i);
        if (closed && (i == 0 || i == n - 1)) {  // the seam joins the last segment to the first
            n0 = incoming(n - 1);
            n1 = outgoing(0);
        }
        bool has0 = n0.x != 0 || n0.y != 0, has1 = n1.x != 0 || n1.y != 0;
        if (!has0 && !has1) {
            pair(i, firstNormal, 1);
            continue;
        }
        if (!has0 || !has1) {
            pair(i, has0 ? n0 : n1, 1);
            if (i == 0) firstNormal = has0 ? n0 : n1;
            continue;
        }
        Vec2 m = n0 + n1;
        float ml = m.length();
        float cosHalf = ml * 0.5f;  // cos of half the turn
        if (ml < 1e-6f || 1.0f / cosHalf > kMiterLimit) {
            // Bevel: finish the incoming segment, start the outgoing one.
            if (closed && i == 0) {
                pair(i, n1, 1);
            } else if (closed && i == n - 1) {
                pair(i, n0, 1);
            } else {
                pair(i, n0, 1);
                pair(i, n1, 1);
            }
            continue;
        }
        pair(i, m / ml, 1.0f / cosHalf);
    }
}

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
    thread_local std::vector<LineVertex> strip, tris;
    strip.clear();
    tris.clear();
    buildStrip(strip);
    if (strip.size() < 3) return;
    stripToTriangles(strip, tris);
    // Dropped whole when its box lies outside the view.
    Vec2 lo = view.toWindow(tris[0].position), hi = lo;
    for (const LineVertex& v : tris) {
        Vec2 p = view.toWindow(v.position);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 box[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    if (view.offscreen(box)) return;
    int tex = -1;
    if (texture && texture->pixelWidth > 0 && texture->pixelHeight > 0) {
        // Sharp enough for the ribbon's widest point across the picture's height.
        float across = std::max(startWidth, endWidth) * view.pixelsPerUnit;
        tex = view.texture(out, *texture, across / static_cast<float>(texture->pixelHeight));
    }
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        DrawVertex v[3];
        for (size_t k = 0; k < 3; ++k) {
            const LineVertex& l = tris[i + k];
            Vec2 p = view.toWindow(l.position);
            v[k] = {p.x,
                    p.y,
                    l.u,
                    tex < 0 ? 0.5f : l.v,
                    colorByte(l.color.r),
                    colorByte(l.color.g),
                    colorByte(l.color.b),
                    colorByte(l.color.a)};
        }
        out.triangle(tex, v);
    }
}

}  // namespace zen
