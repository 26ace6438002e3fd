// Large SVG rasters made in bands on several threads are the picture made whole: the same size,
// and where they differ it is an anti-aliased edge a rounding moved, never a seam or a shift.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/backend/SvgRaster.h"
#include "tests/support/ImageCompare.h"

using namespace zen;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Shapes that cross every seam: a gradient sky, a slanted hill, strokes, a thin line along a
// band's first row.
const char* kCrossing =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900" viewBox="0 0 1600 900">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3080ff"/>
<stop offset="1" stop-color="#ffe0a0"/></linearGradient></defs>
<rect width="1600" height="900" fill="url(#sky)"/>
<path d="M0 700 L1600 150 L1600 900 L0 900 Z" fill="#60b040" stroke="#204010" stroke-width="7"/>
<circle cx="800" cy="450" r="333" fill="#ff8040" fill-opacity="0.6" stroke="#402010" stroke-width="3"/>
<rect x="100" y="225" width="1400" height="1.5" fill="#000000"/>
</svg>)svg";

void expectSamePicture(const std::string& svg, int w, int h, const std::string& what) {
    SDL_Surface* whole = rasteriseSvg(svg, w, h, 1);
    SDL_Surface* bands = rasteriseSvg(svg, w, h, 4);
    ASSERT_TRUE(whole && bands) << what;
    ASSERT_EQ(bands->w, whole->w) << what;
    ASSERT_EQ(bands->h, whole->h) << what;
    zentest::EdgeDifference d =
        zentest::compareAllowingEdgeMoves(zentest::fromSurface(whole), zentest::fromSurface(bands), 8, 1);
    EXPECT_EQ(d.unexplained, 0u) << what << ": first at " << d.firstX << "," << d.firstY;
    EXPECT_LT(static_cast<double>(d.differing), 0.002 * w * h) << what;
    SDL_FreeSurface(whole);
    SDL_FreeSurface(bands);
}

}  // namespace

TEST(SvgRaster, BandsMakeTheWholePicture) {
    static_assert(1600L * 900 >= kSvgBandPixels);
    expectSamePicture(kCrossing, 1600, 900, "crossing shapes");
    expectSamePicture(kCrossing, 1903, 1070, "crossing shapes at a scale");  // 1.189, bands of 268 rows
    const std::string content = ZEN_SOURCE_DIR "/content/pictures/";
    expectSamePicture(readText(content + "menu/home_bg.svg"), 1838, 764, "home");
    expectSamePicture(readText(content + "farm/bg.svg"), 2715, 764, "farm");
}

// What the bands cannot place (a view that does not start at 0,0, a size in other units, no size)
// is made whole, exactly as before.
TEST(SvgRaster, RootsTheBandsCannotReadAreMadeWhole) {
    const std::string body = std::string(kCrossing).substr(std::string(kCrossing).find('>') + 1);
    for (const std::string root : {
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900" viewBox="10 0 1600 900">)",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="160mm" height="90mm" viewBox="0 0 1600 900">)",
             R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1600 900">)",
         }) {
        const std::string svg = root + body;
        SDL_Surface* whole = rasteriseSvg(svg, 1600, 900, 1);
        SDL_Surface* bands = rasteriseSvg(svg, 1600, 900, 4);
        ASSERT_TRUE(whole && bands) << root;
        ASSERT_EQ(whole->pitch, bands->pitch);
        EXPECT_EQ(0, std::memcmp(whole->pixels, bands->pixels, static_cast<size_t>(whole->pitch) * whole->h))
            << root;
        SDL_FreeSurface(whole);
        SDL_FreeSurface(bands);
    }
    EXPECT_EQ(rasteriseSvg("<svg width=\"10\"", 1200, 1000, 4), nullptr);  // unreadable, as whole
}
