/*
 * Draws an SVG from memory to an SDL surface, rasterising a large one as horizontal bands in
 * parallel and joining them. rasteriseSvg takes the root tag's size and remaining attributes from
 * readRoot, then builds for each band a copy of the text whose root shows only that band's rows.
 * The copies go through rasteriseWhole, as does the untouched SVG when it is small, its root is
 * not understood or the bands cannot be joined.
 */
#include "engine/backend/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <regex>
#include <thread>
#include <vector>

namespace zen {

namespace {

// The stream reads `svg` in place and the loader leaves it open, so it is closed here whether or
// not the load worked.
SDL_Surface* rasteriseWhole(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

// A plain number or px length.
bool plainLength(const std::string& v, double& out) {
    // strtod stops at the first character it cannot use and the rest decides: "120" and "120px"
    // pass, "50%" and "10mm" do not.
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    std::string rest = end ? std::string(end) : std::string();
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    return end != v.c_str() && (rest.empty() || rest == "px") && out > 0;
}

// The root element's size in user units, where the view is the whole of it from 0,0 (the files
// the tools write); the root tag's bounds in `svg`. False for anything else: no bands then.
struct Root {
    size_t begin = 0, end = 0;  // "<svg" .. ">"
    std::string otherAttributes;
    double width = 0, height = 0;
};
bool readRoot(const std::string& svg, Root& r) {
    r.begin = svg.find("<svg");
    if (r.begin == std::string::npos) return false;
    r.end = svg.find('>', r.begin);
    if (r.end == std::string::npos) return false;
    const std::string tag = svg.substr(r.begin + 4, r.end - r.begin - 4);
    // The leading \s keeps stroke-width from matching as width; group 3 is a double-quoted value,
    // group 4 a single-quoted one.
    static const std::regex attribute(R"re(\s(width|height|viewBox)\s*=\s*("([^"]*)"|'([^']*)'))re");
    std::string view;
    bool hasWidth = false, hasHeight = false;
    size_t last = 0;
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        const std::string value = m[3].matched ? m[3].str() : m[4].str();
        if (m[1] == "width")
            hasWidth = plainLength(value, r.width);
        else if (m[1] == "height")
            hasHeight = plainLength(value, r.height);
        else
            view = value;
        // Keeps the text between matches, so the three attributes drop out and a band can write
        // its own without duplicates.
        r.otherAttributes += tag.substr(last, static_cast<size_t>(m.position(0)) - last);
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    r.otherAttributes += tag.substr(last);
    const size_t lastChar = r.otherAttributes.find_last_not_of(" \t\r\n");
    const bool empty = lastChar != std::string::npos && r.otherAttributes[lastChar] == '/';
    if (!hasWidth || !hasHeight || empty) return false;
    if (view.empty()) return true;
    double v[4];
    const char* c = view.c_str();
    for (double& x : v) {
        char* end = nullptr;
        x = std::strtod(c, &end);
        if (end == c) return false;
        c = end;
        while (*c == ' ' || *c == ',') ++c;
    }
    // Compared exactly: a 1920 by 1080 root passes with "0 0 1920 1080" but not with "0 0 960
    // 540".
    return v[0] == 0 && v[1] == 0 && v[2] == r.width && v[3] == r.height;
}

}  // namespace

int svgRasterBands() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    // An unknown thread count is 0 and clamps to 1; 6 threads give 3 bands.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
#endif
}

SDL_Surface* rasteriseSvg(const std::string& svg, int width, int height, int bands) {
    Root root;
    if (bands < 2 || static_cast<long>(width) * height < kSvgBandPixels || !readRoot(svg, root))
        return rasteriseWhole(svg, width, height);
    // SDL draws at the scale that fits the picture in the size asked for; every band keeps it and
    // shows its rows of the whole, its view starting that many rows down.
    const double scale = std::min(width / root.width, height / root.height);
    // Rounded up, so the last band is the shorter one: 1081 rows in 4 bands are 271, 271, 271 and
    // 268.
    const int rows = (height + bands - 1) / bands;
    std::vector<std::future<SDL_Surface*>> parts;
    for (int y = 0; y < height; y += rows) {
        const int h = std::min(rows, height - y);
        char size[160];
        // For 1920x1080 drawn at 3840x2160 in 4 bands, scale is 2 and the second band, from row
        // 540, gets the view "0 270 1920 270".
        std::snprintf(size, sizeof size, " width=\"%.17g\" height=\"%.17g\" viewBox=\"0 %.17g %.17g %.17g\"",
                      width / scale, h / scale, y / scale, width / scale, h / scale);
        std::string band =
            svg.substr(0, root.begin) + "<svg" + size + root.otherAttributes + svg.substr(root.end);
        // The first band is deferred: it runs on the calling thread at its get() below, while the
        // others have threads of their own.
        parts.push_back(
            std::async(y == 0 ? std::launch::deferred : std::launch::async,
                       [band = std::move(band), width, h] { return rasteriseWhole(band, width, h); }));
    }
    std::vector<SDL_Surface*> got;
    for (auto& p : parts) got.push_back(p.get());
    SDL_Surface* out = nullptr;
    if (std::all_of(got.begin(), got.end(), [&](SDL_Surface* s) { return s && s->w == width; }))
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, got[0]->format->format);
    for (size_t i = 0; out && i < got.size(); ++i) {
        // Rows are copied as raw bytes, so the bands must share one pixel format.
        if (got[i]->format->format != out->format->format) {
            SDL_FreeSurface(out);
            out = nullptr;
            break;
        }
        const int y0 = static_cast<int>(i) * rows;
        for (int y = 0; y < got[i]->h && y0 + y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y0 + y) * out->pitch,
                        static_cast<const uint8_t*>(got[i]->pixels) + static_cast<size_t>(y) * got[i]->pitch,
                        static_cast<size_t>(width) * 4);
    }
    for (SDL_Surface* s : got)
        if (s) SDL_FreeSurface(s);
    return out ? out : rasteriseWhole(svg, width, height);
}

}  // namespace zen
