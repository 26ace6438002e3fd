/*
 * Turns surfaces and image files into tightly packed RGBA pictures and measures how far two of
 * them differ. compare counts pixels that are off, compareAllowingEdgeMoves also forgives small
 * shifts, and matchReference runs a rendered surface through compare against a file on disk, or
 * overwrites that file when the environment asks for it.
 */
#include "tests/support/ImageCompare.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zentest {

std::string fixturePath(const std::string& name) {
    return std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/backend/" + name;
}

// The caller keeps ownership of `surface`; only the converted copy is freed. A failed conversion
// gives an empty picture of width 0.
Picture fromSurface(SDL_Surface* surface) {
    Picture p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    // Copied row by row because a surface's pitch may exceed width * 4, and the padding must not
    // end up in the picture.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(p.rgba.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return p;
}

bool loadPicture(const std::string& path, Picture& out, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) *error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    out = fromSurface(s);
    SDL_FreeSurface(s);
    // Width 0 means the conversion in fromSurface failed, although the file was read.
    return out.width > 0;
}

Difference compare(const Picture& a, const Picture& b, int tolerance) {
    Difference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
    if (!d.sameSize) return d;
    size_t differing = 0, pixels = a.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
        // A pixel counts by its worst channel, alpha included, not by a sum: with tolerance 24,
        // four channels off by 24 each still pass, while one off by 25 fails.
        int worst = 0;
        for (size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
        d.maxChannelDifference = std::max(d.maxChannelDifference, worst);
        if (worst > tolerance) ++differing;
    }
    // Two empty pictures have no pixels to divide by and count as equal.
    d.differingFraction = pixels ? static_cast<double>(differing) / static_cast<double>(pixels) : 0;
    return d;
}

EdgeDifference compareAllowingEdgeMoves(const Picture& a, const Picture& b, int tolerance, int reach) {
    EdgeDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
    if (!d.sameSize) return d;
    auto near = [&](const Picture& p, int x, int y, const Picture& q, int qx, int qy) {
        const uint8_t *u = &p.rgba[(size_t(y) * p.width + x) * 4],
                      *v = &q.rgba[(size_t(qy) * q.width + qx) * 4];
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(u[c]) - int(v[c])) > tolerance) return false;
        return true;
    };
    // Explained when each channel of p's pixel lies within what q shows within `reach` pixels of
    // it: an edge (a blend of its two sides) moved by up to that much.
    auto explained = [&](const Picture& p, const Picture& q, int x, int y) {
        const uint8_t* u = &p.rgba[(size_t(y) * p.width + x) * 4];
        for (int c = 0; c < 4; ++c) {
            int lo = 255, hi = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    int qx = x + dx, qy = y + dy;
                    // Neighbours outside the picture are skipped. As both pictures have the same
                    // size, the pixel at (x, y) itself is still there, so lo and hi get real
                    // values even in a corner.
                    if (qx < 0 || qy < 0 || qx >= q.width || qy >= q.height) continue;
                    int v = q.rgba[(size_t(qy) * q.width + qx) * 4 + c];
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            // With lo 40, hi 200 and tolerance 10, a channel from 30 to 210 is accepted.
            if (u[c] + tolerance < lo || u[c] > hi + tolerance) return false;
        }
        return true;
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (near(a, x, y, b, x, y)) continue;
            ++d.differing;
            // Both directions are needed. Take a white dot in a where b is all black: b's 0 lies
            // within a's 0 to 255 nearby, but a's 255 lies outside b's 0 to 0, so only the first
            // call catches it.
            if (explained(a, b, x, y) && explained(b, a, x, y)) continue;
            // The old count is tested, so the position is stored once, for the first such pixel in
            // row order.
            if (d.unexplained++ == 0) {
                d.firstX = x;
                d.firstY = y;
            }
        }
    return d;
}

std::string matchReference(SDL_Surface* actual, const std::string& referencePath, int tolerance,
                           double maxFraction) {
    const char* update = std::getenv("ZEN_UPDATE_REFERENCES");
    // Only the exact value "1" rewrites; nothing is compared in that case.
    if (update && std::strcmp(update, "1") == 0) {
        if (IMG_SavePNG(actual, referencePath.c_str()) != 0) return "cannot write " + referencePath;
        return {};
    }
    Picture ref, got = fromSurface(actual);
    std::string error;
    if (!loadPicture(referencePath, ref, &error))
        return error + " (run with ZEN_UPDATE_REFERENCES=1 to make it)";
    Difference d = compare(got, ref, tolerance);
    if (!d.sameSize)
        return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) +
               " differs from reference " + std::to_string(ref.width) + "x" + std::to_string(ref.height);
    // The limit itself still passes: at 0.005, a 100x100 picture may have 50 differing pixels, and
    // 51 fail.
    if (d.differingFraction > maxFraction) {
        // Keeps just the file name, so "a/b.png" becomes "b.png.actual.png" in the build directory
        // and the reference stays untouched.
        std::string failed = std::string(ZEN_BINARY_DIR) + "/" +
                             referencePath.substr(referencePath.find_last_of('/') + 1) + ".actual.png";
        IMG_SavePNG(actual, failed.c_str());
        return std::to_string(d.differingFraction * 100) + "% of pixels differ (max channel difference " +
               std::to_string(d.maxChannelDifference) + "); actual picture written to " + failed;
    }
    return {};
}

}  // namespace zentest
