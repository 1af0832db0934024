// One SVG sprite rasterised with librsvg at a scale: straight-alpha RGBA pixels whose fully
// transparent border carries the colour of the nearest painted pixel, so scaling the sprite
// with linear filtering never pulls dark fringes in from the transparent black around it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pb::atlas {

struct SvgSprite {
    std::string name;
    std::filesystem::path file;
    double width = 0, height = 0;  // design units (the SVG's own size)
    double slice = 0;              // nine-slice border (data-slice on the svg element)
};

struct Raster {
    int width = 0, height = 0;  // including the padding
    std::vector<uint8_t> rgba;
};

// Reads the sprite's size and slice; false with a message when librsvg cannot read it.
bool ReadSvg(SvgSprite& sprite, std::string& error);
// Renders at `scale` pixels per design unit, with `pad` transparent pixels on every side.
Raster Rasterise(const SvgSprite& sprite, double scale, int pad, std::string& error);

}  // namespace pb::atlas
