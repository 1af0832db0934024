// pushball-atlas SVG_FOLDER OUT_FOLDER SCALE...
//
// Rasterises every NAME.svg of SVG_FOLDER at each scale (pixels per design unit) and packs
// the pictures of one scale into pages "atlas-S-N.png", described by "atlas.txt":
//     page SCALE FILE
//     sprite NAME PAGE X Y W H DESIGN_W DESIGN_H SLICE
// Very large pictures (the background) are capped at MAX_SIDE pixels: they are soft anyway.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/atlas/ShelfPacker.h"
#include "tools/atlas/SpriteRaster.h"

namespace fs = std::filesystem;
using namespace pb::atlas;

namespace {

// Every picture carries this margin on all four sides, so neighbours on a page have at least 4
// pixels between their drawn areas. The index lines take it off again.
constexpr int PAD = 2;
constexpr int PAGE_WIDTH = 2048, MAX_PAGE_HEIGHT = 4096;
constexpr double MAX_SIDE = 1600;

bool WritePng(const fs::path& file, int w, int h, std::vector<uint8_t>& rgba) {
    // The surface borrows the vector's memory with rows of w * 4 bytes, so rgba must outlive it.
    // Freeing the surface leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: pushball-atlas SVG_FOLDER OUT_FOLDER SCALE...\n");
        return 2;
    }
    fs::path in = argv[1], out = argv[2];
    std::vector<double> scales;
    for (int i = 3; i < argc; ++i) scales.push_back(std::stod(argv[i]));

    std::vector<SvgSprite> sprites;
    for (auto& entry : fs::directory_iterator(in))
        if (entry.path().extension() == ".svg") sprites.push_back({entry.path().stem().string(), entry.path()});
    // Directory order is unspecified; sorting by name keeps the packing and the index the same
    // from run to run.
    std::sort(sprites.begin(), sprites.end(), [](auto& a, auto& b) { return a.name < b.name; });
    std::string error;
    for (auto& s : sprites)
        if (!ReadSvg(s, error)) {
            std::fprintf(stderr, "pushball-atlas: %s\n", error.c_str());
            return 1;
        }

    fs::create_directories(out);
    // The index grows under a temporary name and is renamed at the very end, so an early return
    // leaves any previous atlas.txt as it was.
    std::ofstream index(out / "atlas.txt.tmp");
    index << "# pushball sprite atlas: page SCALE FILE / sprite NAME PAGE X Y W H DESIGN_W DESIGN_H SLICE\n";
    // Runs on across the scales, since PAGE in the index counts the page lines from the top of the
    // file, starting at 0.
    int pageNumber = 0;
    for (double scale : scales) {
        std::vector<Raster> rasters;
        std::vector<std::pair<int, int>> sizes;
        for (auto& s : sprites) {
            // The cap applies to the longer side: a 1000 by 800 picture at scale 2 gets min(2,
            // 1.6), so it comes out 1600 by 1280 before padding.
            double effective = std::min(scale, MAX_SIDE / std::max(s.width, s.height));
            rasters.push_back(Rasterise(s, effective, PAD, error));
            // Rasterise signals failure only through this string, which is still empty when the
            // loop starts because every ReadSvg succeeded.
            if (!error.empty()) {
                std::fprintf(stderr, "pushball-atlas: %s\n", error.c_str());
                return 1;
            }
            sizes.emplace_back(rasters.back().width, rasters.back().height);
        }
        std::vector<int> heights;
        auto placed = ShelfPacker(PAGE_WIDTH, MAX_PAGE_HEIGHT).Pack(sizes, heights);
        int firstPage = pageNumber;
        for (size_t p = 0; p < heights.size(); ++p) {
            // Pages have the full width but only the height in use, and start out transparent
            // black wherever no picture is copied.
            std::vector<uint8_t> page(size_t(PAGE_WIDTH) * heights[p] * 4, 0);
            for (size_t i = 0; i < rasters.size(); ++i) {
                if (placed[i].page != int(p)) continue;
                for (int y = 0; y < rasters[i].height; ++y)
                    std::copy_n(&rasters[i].rgba[size_t(y) * rasters[i].width * 4], rasters[i].width * 4,
                                &page[(size_t(placed[i].y + y) * PAGE_WIDTH + placed[i].x) * 4]);
            }
            // The scale is written in hundredths, so 1.5 gives "atlas-150-0.png". The last number
            // restarts at 0 for each scale, unlike pageNumber.
            std::string file = "atlas-" + std::to_string(int(scale * 100)) + "-" + std::to_string(p) + ".png";
            if (!WritePng(out / file, PAGE_WIDTH, heights[p], page)) {
                std::fprintf(stderr, "pushball-atlas: cannot write %s\n", file.c_str());
                return 1;
            }
            index << "page " << scale << " " << file << "\n";
            ++pageNumber;
        }
        // Positions and sizes describe the picture without its padding, while the design size
        // stays unscaled. If an earlier scale used 3 pages, a sprite on this scale's page 1 is
        // listed under page 4.
        for (size_t i = 0; i < sprites.size(); ++i)
            index << "sprite " << sprites[i].name << " " << firstPage + placed[i].page << " " << placed[i].x + PAD << " "
                  << placed[i].y + PAD << " " << rasters[i].width - 2 * PAD << " " << rasters[i].height - 2 * PAD << " "
                  << sprites[i].width << " " << sprites[i].height << " " << sprites[i].slice << "\n";
    }
    index.close();
    fs::rename(out / "atlas.txt.tmp", out / "atlas.txt");
    std::printf("pushball-atlas: %zu sprites at %zu scales, %d pages\n", sprites.size(), scales.size(), pageNumber);
    return 0;
}
