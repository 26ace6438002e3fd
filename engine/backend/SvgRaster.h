// An SVG rasterised at a given pixel size, a large one in horizontal bands on several threads:
// SDL's rasteriser is single-threaded and a background three screens wide takes it 40 ms, which
// a start or a scene change waits for. Each band is the same picture with its root's view moved
// down to the band's first row, so the bands put together are the whole raster.
#pragma once
#include <SDL.h>

#include <string>

namespace zen {

// Bands a large raster is cut in by default: a few per machine, one in the browser, whose thread
// workers are counted ahead for the pictures' decodes.
int svgRasterBands();
constexpr long kSvgBandPixels = 1L << 20;
// The SVG drawn at width x height pixels (its aspect kept, as SDL's own sized load); null when it
// does not read. Rasters of at least kSvgBandPixels are cut in up to `bands` bands (1: never).
SDL_Surface* rasteriseSvg(const std::string& svg, int width, int height, int bands = svgRasterBands());

}  // namespace zen
