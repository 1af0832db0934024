/*
 * Arranges label text into aligned lines of words and icons and draws each piece as a textured
 * rectangle. Draw takes a layout from LayoutOf, which calls Build only for a label it has not
 * cached, then fetches a texture per word from WordOf or a region per icon from the atlas.
 * Position, colour, rotation and stretch are applied only while drawing, so a label that moves or
 * fades keeps its layout. Both caches stamp their entries with frame_, which EndFrame advances and
 * uses to drop old ones.
 */
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextMarkup.h"

namespace pb {

namespace {
// These index fontData_, so they must match the order in which the constructor loads the files.
constexpr int COMFORTAA = 0, DEJA_VU = 1;
constexpr int64_t KEEP_FRAMES = 180;  // cached text unused this long is let go
// A text squeezed to a sliver of its width is not drawn: it could only smudge.
constexpr float THINNEST_STRETCH = 0.05f;
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFolder, SpriteAtlas& icons)
    : renderer_(renderer), icons_(icons) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    for (const char* file : {"Comfortaa-Bold.ttf", "DejaVuSans.ttf"}) {
        auto data = Files::ReadFile(fontFolder / file);
        if (!data) Log::Error("Missing font " + (fontFolder / file).string());
        // A missing file still adds an empty entry, which keeps the other font at its index.
        fontData_.push_back(data.value_or(""));
    }
}

TextRenderer::~TextRenderer() {
    for (auto& [key, word] : words_) SDL_DestroyTexture(word.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

std::string TextRenderer::IconName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "Icon-%04X", unsigned(codePoint));
    return name;
}

// A font that fails to open is cached as null, so it is not tried again and callers must handle
// null. Open fonts read straight from the bytes in fontData_, which therefore must stay unchanged
// until the destructor has closed them.
TTF_Font* TextRenderer::Font(int font, int px) {
    auto key = std::make_pair(font, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    const std::string& data = fontData_[font];
    if (!data.empty()) f = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), int(data.size())), 1, px);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

const TextRenderer::Layout& TextRenderer::LayoutOf(const TextDraw& draw, float pixelsPerUnit) {
    // The font size is rounded and the box width truncated, so widths of 300.2 and 300.9 share one
    // layout. The text comes last, where it cannot be confused with the fields before it.
    std::string key = draw.font + '\x1f' + std::to_string(int(std::lround(draw.fontSize))) + '\x1f' +
                      std::to_string(int(draw.box.x)) + '\x1f' + std::to_string(int(draw.align)) + '\x1f' +
                      std::to_string(pixelsPerUnit) + '\x1f' + draw.text;
    auto it = layouts_.find(key);
    if (it == layouts_.end()) it = layouts_.emplace(key, Build(draw, pixelsPerUnit)).first;
    it->second.lastUsed = frame_;
    return it->second;
}

// Works in two passes: the first splits the runs into pieces and sets them along lines starting at
// x = 0; the second, once line widths and heights are known, shifts them for alignment and gives
// them a y.
TextRenderer::Layout TextRenderer::Build(const TextDraw& draw, float pixelsPerUnit) {
    int primary = draw.font == "DejaVu Sans" ? DEJA_VU : COMFORTAA;
    float basePx = draw.fontSize;

    struct Line {
        std::vector<Piece> pieces;
        float width = 0, trailing = 0;  // trailing: width of the last word's trailing space
        int ascent = 0, descent = 0, skip = 0;
    };
    std::vector<Line> lines(1);
    bool breakable = false;  // the line may break before the next piece

    auto measure = [&](Piece& p, int& ascent, int& descent, int& skip, float& trailing) {
        TTF_Font* f = Font(p.font, p.px);
        ascent = f ? TTF_FontAscent(f) : p.px;
        descent = f ? -TTF_FontDescent(f) : 0;
        skip = f ? TTF_FontLineSkip(f) : p.px;
        trailing = 0;
        if (p.icon) {
            Vec2 design = icons_.DesignSize(p.text);
            // An icon is 0.9 of the font size high and keeps its picture's proportions: at 40 px,
            // a picture twice as wide as high becomes 72 by 36. One without a design height
            // becomes square.
            p.h = std::round(p.px * 0.9f);
            p.w = design.y > 0 ? p.h * design.x / design.y : p.h;
            trailing = 0;
            return;
        }
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, p.text.c_str(), &w, &h);
        p.w = float(w);
        p.h = float(h);
        // The trailing width is the full width less the width without end spaces; a piece made
        // only of spaces is trailing throughout.
        size_t end = p.text.find_last_not_of(' ');
        if (f && end != p.text.size() - 1) {
            int tw = 0;
            TTF_SizeUTF8(f, p.text.substr(0, end == std::string::npos ? 0 : end + 1).c_str(), &tw, &h);
            trailing = float(w - tw);
        }
    };
    // Wrapping needs a box width above 0 and a line that already holds something, so a single word
    // wider than the box is left whole and overflows.
    auto place = [&](Piece p) {
        int ascent, descent, skip;
        float trailing;
        measure(p, ascent, descent, skip, trailing);
        Line* line = &lines.back();
        if (draw.box.x > 0 && breakable && !line->pieces.empty() && line->width - line->trailing + p.w - trailing > draw.box.x) {
            lines.emplace_back();
            line = &lines.back();
        }
        p.x = line->width;
        line->width += p.w + (p.icon ? p.px * 0.25f : 0);
        // The gap after an icon, 10 px at size 40, counts as trailing, so an icon ending a line is
        // aligned by its picture alone.
        line->trailing = p.icon ? p.px * 0.25f : trailing;
        line->ascent = std::max(line->ascent, ascent);
        line->descent = std::max(line->descent, descent);
        line->skip = std::max(line->skip, skip);
        line->pieces.push_back(std::move(p));
        // A break is allowed only after an icon or a space. A word split into pieces by a change
        // of font or size therefore stays on one line.
        breakable = line->pieces.back().icon || trailing > 0;
    };

    for (const TextRun& run : ParseTextMarkup(draw.text)) {
        if (run.lineBreak) {
            // An empty line has had no piece to set its height, so it takes that of the label's
            // own font.
            if (lines.back().skip == 0) {
                TTF_Font* f = Font(primary, std::max(1, int(std::lround(basePx))));
                if (f) {
                    lines.back().skip = TTF_FontLineSkip(f);
                    lines.back().ascent = TTF_FontAscent(f);
                }
            }
            lines.emplace_back();
            breakable = false;
        }
        // The label's font size is already in pixels, while a size tag is in design units. With a
        // 30 px label and 1.5 pixels per unit, "<size=40>" gives 60 px and "<size=50%>" gives 15
        // px.
        float px = run.size > 0 ? run.size * pixelsPerUnit : run.percent > 0 ? basePx * run.percent / 100 : basePx;
        int ipx = std::max(1, int(std::lround(px)));
        Piece word;
        word.px = ipx;
        word.font = primary;
        auto flush = [&] {
            if (!word.text.empty()) place(word);
            word.text.clear();
        };
        for (size_t i = 0; i < run.text.size();) {
            size_t start = i;
            char32_t cp = NextCodePoint(run.text, i);
            std::string bytes = run.text.substr(start, i - start);
            std::string icon = IconName(cp);
            // ASCII characters are never looked up as icons.
            if (cp > 0x7F && icons_.Has(icon)) {
                flush();
                Piece p;
                p.icon = true;
                p.text = icon;
                p.px = ipx;
                place(p);
                continue;
            }
            int font = primary;
            TTF_Font* f = Font(primary, ipx);
            // Spaces stay in the primary font even between fallback words, where they form a piece
            // of their own.
            if (cp != ' ' && f && !TTF_GlyphIsProvided32(f, cp)) font = DEJA_VU;
            bool afterSpace = !word.text.empty() && word.text.back() == ' ' && cp != ' ';
            // The finished word must be placed before its font changes, because place copies the
            // font along with the text.
            if (font != word.font || afterSpace) flush();
            word.font = font;
            word.text += bytes;
        }
        flush();
    }

    Layout layout;
    float y = 0;
    for (auto& line : lines) {
        if (line.skip == 0) {
            TTF_Font* f = Font(primary, std::max(1, int(std::lround(basePx))));
            line.skip = f ? TTF_FontLineSkip(f) : int(basePx);
            line.ascent = f ? TTF_FontAscent(f) : int(basePx);
        }
        layout.width = std::max(layout.width, line.width - line.trailing);
    }
    float boxWidth = draw.box.x > 0 ? draw.box.x : layout.width;
    for (auto& line : lines) {
        float visible = line.width - line.trailing;
        // In a 300 px box, a line with 200 px visible starts at 0, 100 or 50 for left, right or
        // centre.
        float offset = draw.align == TextAlign::Left ? 0 : draw.align == TextAlign::Right ? boxWidth - visible : (boxWidth - visible) / 2;
        // Pieces of different sizes share this baseline: with ascents of 40 and 20, the smaller
        // one's top sits 20 px lower.
        float baseline = y + line.ascent;
        for (auto& p : line.pieces) {
            p.x += offset;
            if (p.icon) {
                // Centre the icon on the capitals of the text beside it.
                p.y = baseline - p.px * 0.36f - p.h / 2;
            } else {
                TTF_Font* f = Font(p.font, p.px);
                p.y = baseline - (f ? TTF_FontAscent(f) : p.px);
            }
            layout.pieces.push_back(p);
        }
        y += line.skip;
    }
    // Draw centres the block by this width, so it must be the box's width for the alignment to
    // hold within the box.
    layout.width = boxWidth;
    layout.height = y;
    return layout;
}

std::vector<TextRenderer::Placed> TextRenderer::LayOut(const TextDraw& draw, float pixelsPerUnit) {
    std::vector<Placed> out;
    for (const Piece& p : LayoutOf(draw, pixelsPerUnit).pieces)
        out.push_back({p.text, p.icon ? "icon" : p.font == DEJA_VU ? "DejaVu Sans" : "Comfortaa", p.px, p.x, p.y, p.w, p.h});
    return out;
}

// A word that could not be rendered is cached without a texture, so it is not retried every frame.
// The returned pointer stays valid until EndFrame drops the entry.
TextRenderer::Word* TextRenderer::WordOf(const Piece& piece) {
    auto key = std::make_tuple(piece.font, piece.px, piece.text);
    auto it = words_.find(key);
    if (it == words_.end()) {
        Word word;
        TTF_Font* f = Font(piece.font, piece.px);
        // Rendering in white lets one texture serve every colour, since Draw multiplies the tint
        // in.
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, piece.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (s) {
            word.texture = SDL_CreateTextureFromSurface(renderer_, s);
            word.w = s->w;
            word.h = s->h;
            SDL_FreeSurface(s);
            if (word.texture) SDL_SetTextureBlendMode(word.texture, SDL_BLENDMODE_BLEND);
        }
        it = words_.emplace(key, word).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextRenderer::Draw(const TextDraw& draw, float pixelsPerUnit, float outputHeight) {
    if (draw.fontSize < 2 || draw.color.a <= 0 || draw.stretch < THINNEST_STRETCH || !ok()) return;
    const Layout& layout = LayoutOf(draw, pixelsPerUnit);
    // Label positions count y upwards and SDL counts it downwards: in a 1080 px output, y = 100
    // becomes 980. The rotation changes sign for the same reason.
    float cx = draw.center.x, cy = outputHeight - draw.center.y;
    float left = cx - layout.width / 2, top = cy - layout.height / 2;
    auto channel = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    Uint8 r = channel(draw.color.r), g = channel(draw.color.g), b = channel(draw.color.b), a = channel(draw.color.a);
    double angle = -draw.rotation;
    for (const Piece& p : layout.pieces) {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{0, 0, 0, 0};
        SDL_FRect dst{left + p.x, top + p.y, p.w, p.h};
        if (p.icon) {
            auto region = icons_.Find(p.text);
            if (!region) continue;
            texture = region->texture;
            src = {region->x, region->y, region->w, region->h};
        } else {
            Word* word = WordOf(p);
            if (!word) continue;
            texture = word->texture;
            src = {0, 0, word->w, word->h};
            dst.w = float(word->w);
            dst.h = float(word->h);
        }
        // Stretching works about the block's centre: with cx = 500 and a stretch of 0.5, a piece
        // at 400 moves to 450.
        dst.x = cx + (dst.x - cx) * draw.stretch;
        dst.w *= draw.stretch;
        // Textures are shared between labels, so the tint is set again before each copy.
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        // SDL measures the pivot from the piece's own corner. Taking it after the stretch makes
        // all pieces turn about the block's centre as one.
        SDL_FPoint pivot{cx - dst.x, cy - dst.y};
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, &pivot, SDL_FLIP_NONE);
    }
}

void TextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = words_.begin(); it != words_.end();) {
        // The sweep runs every 60 frames, so an entry last used in frame 10 survives the sweep at
        // 180 and goes at 240.
        if (frame_ - it->second.lastUsed > KEEP_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = words_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(layouts_, [&](auto& entry) { return frame_ - entry.second.lastUsed > KEEP_FRAMES; });
}

}  // namespace pb
