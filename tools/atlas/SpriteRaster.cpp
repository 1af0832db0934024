/*
 * Turns an SVG file into padded straight-alpha pixels in two steps. The first loads the document
 * for its pixel size and searches its text for the slice border. The second loads it again, draws
 * it through Cairo at the wanted scale, converts the pixels and spreads colour into the
 * transparent part. The second step needs the width and height that the first one stored.
 */
#include "tools/atlas/SpriteRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace pb::atlas {

bool ReadSvg(SvgSprite& sprite, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(sprite.file.c_str(), &err);
    if (!handle) {
        error = sprite.file.string() + ": " + (err ? err->message : "unreadable");
        if (err) g_error_free(err);
        return false;
    }
    gdouble w = 0, h = 0;
    bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
    g_object_unref(handle);
    if (!sized || w <= 0 || h <= 0) {
        error = sprite.file.string() + ": the svg element needs a width and a height";
        return false;
    }
    sprite.width = w;
    sprite.height = h;
    std::ifstream in(sprite.file);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string s = text.str();
    // The attribute is read from the raw text, and the first match wins. Without a match, slice
    // keeps the value it came in with.
    if (std::regex_search(s, m, std::regex("data-slice=\"([0-9.]+)\""))) sprite.slice = std::stod(m[1]);
    return true;
}

Raster Rasterise(const SvgSprite& sprite, double scale, int pad, std::string& error) {
    Raster out;
    // Rounding up keeps a partly covered last pixel: 10.5 units at scale 1.5 are 15.75, so 16
    // pixels, and 20 with a pad of 2.
    int w = int(std::ceil(sprite.width * scale)), h = int(std::ceil(sprite.height * scale));
    out.width = w + 2 * pad;
    out.height = h + 2 * pad;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
    cairo_t* cr = cairo_create(surface);
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(sprite.file.c_str(), &err);
    // The viewport keeps the unrounded size, so the drawing is not stretched to fill the
    // rounded-up surface.
    RsvgRectangle viewport{double(pad), double(pad), sprite.width * scale, sprite.height * scale};
    // A failure only fills the error string and a raster is still returned, so the caller has to
    // test the string.
    if (!handle || !rsvg_handle_render_document(handle, cr, &viewport, &err)) {
        error = sprite.file.string() + ": " + (err ? err->message : "cannot render");
        if (err) g_error_free(err);
    }
    if (handle) g_object_unref(handle);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied BGRA (native endian); the atlas wants straight RGBA.
    out.rgba.resize(size_t(out.width) * out.height * 4);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            uint8_t a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            uint8_t* o = &out.rgba[(size_t(y) * out.width + x) * 4];
            // Undoes the premultiplication: a stored red of 64 at alpha 128 becomes 64 * 255 / 128
            // = 127. Alpha 0 would divide by zero, so those pixels keep the zeros from resize.
            if (a > 0) {
                o[0] = uint8_t(std::min(255, r * 255 / a));
                o[1] = uint8_t(std::min(255, g * 255 / a));
                o[2] = uint8_t(std::min(255, b * 255 / a));
            }
            o[3] = a;
        }
    cairo_surface_destroy(surface);

    // Bleed colour outwards into transparent pixels, a few rings deep.
    for (int pass = 0; pass < 4; ++pass) {
        // A pixel counts as filled when it has alpha or a colour other than black, so colour bled
        // by one pass feeds the next and can reach four pixels out. Bled pixels keep alpha 0 and
        // stay invisible.
        std::vector<uint8_t> filled(out.rgba.size() / 4, 0);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) filled[size_t(y) * out.width + x] = out.rgba[(size_t(y) * out.width + x) * 4 + 3] > 0 || (out.rgba[(size_t(y) * out.width + x) * 4] | out.rgba[(size_t(y) * out.width + x) * 4 + 1] | out.rgba[(size_t(y) * out.width + x) * 4 + 2]) != 0;
        std::vector<uint8_t> next = out.rgba;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                if (filled[size_t(y) * out.width + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= out.width || ny >= out.height || !filled[size_t(ny) * out.width + nx]) continue;
                        const uint8_t* s = &out.rgba[(size_t(ny) * out.width + nx) * 4];
                        for (int c = 0; c < 3; ++c) sum[c] += s[c];
                        ++n;
                    }
                // Nothing filled touches this pixel yet; a later pass may reach it. Otherwise it
                // takes the plain average, so neighbours of 200 and 100 give 150.
                if (n == 0) continue;
                uint8_t* o = &next[(size_t(y) * out.width + x) * 4];
                for (int c = 0; c < 3; ++c) o[c] = uint8_t(sum[c] / n);
            }
        out.rgba.swap(next);
    }
    return out;
}

}  // namespace pb::atlas
