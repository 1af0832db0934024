// The web build's library check: one page that uses each C library of the browser build once,
// for real, the way the game does (SDL2 on a canvas, SDL_image, SDL_ttf with HarfBuzz,
// SDL_mixer, the game's own crypto and XML reader backends, SQLite, zlib, FriBidi). It prints
// one line per check and ends with "websmoke: passed" or "websmoke: N failed"; the page shows
// the lines under the canvas and takes the last one as its title (tests/web/run-smoke.sh).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <fribidi.h>
#include <libxml/xmlversion.h>
#include <openssl/opensslv.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Crypto.h"
#include "platform/XmlReader.h"

namespace {

// Only Check writes these two, and main reads them for the verdict. A check that is skipped,
// because CheckWindow or CheckAudio returned early or the font did not open, is in neither count,
// so the total can differ between runs.
int checks = 0;
int failures = 0;

// Records a result and carries on. A failed check stops nothing, so callers guard their own later
// use of whatever failed.
void Check(bool ok, const std::string& what) {
    ++checks;
    if (!ok) ++failures;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
}

// --- Libraries without a window ------------------------------------------------------------------

void CheckCrypto() {
    using namespace pb::crypto;
    // With no data bytes, the digest comes from the padding block alone.
    Check(Md5Hex("") == "d41d8cd98f00b204e9800998ecf8427e", "MD5 of nothing");
    Check(Md5Hex("The quick brown fox jumps over the lazy dog") == "9e107d9d372bb6826bd81d3542a419d6",
          "MD5 of the fox sentence");
    // The reference cipher text comes from `openssl enc -aes-256-ecb` on the desktop.
    const std::string key = "0123456789abcdef0123456789abcdef";
    // Exactly 16 bytes, one full AES block, so PKCS#7 adds a whole second block: 32 bytes of
    // cipher text, which are 44 characters of Base64. The key's 32 characters are the 256 bits.
    const std::string plain = "pushball level 1";
    std::string cipher = AesEcbEncrypt(key, plain);
    Check(Base64Encode(cipher) == "kfxIjJXdLc3676DAs7UeZoqjYkH96N8FTcMlxsaVuJ4=",
          "AES-256-ECB with PKCS#7 matches the desktop (OpenSSL " OPENSSL_VERSION_STR ")");
    auto back = AesEcbDecrypt(key, cipher);
    Check(back && *back == plain, "AES round trip");
    auto decoded = Base64Decode("cHVzaGJhbGw=");
    Check(decoded && *decoded == "pushball", "Base64 decode");
    // The space and the exclamation mark are outside the Base64 alphabet; the result must be
    // empty, not a partial decode.
    Check(!Base64Decode("not base64!"), "Base64 refuses a broken text");
}

void CheckXml() {
    const std::string feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<feed xmlns:gsx=\"http://example.invalid/gsx\"><entry>"
        "<gsx:levelid>7</gsx:levelid><gsx:name>Über Eck</gsx:name>"
        "</entry></feed>";
    // Both stay empty until their element is read, so a feed that breaks off early fails the
    // comparison below. In the loop the second test is a plain if, not an else: it also sees the
    // node the reader stands on after the first element was read.
    std::string id, name;
    try {
        pb::XmlReader reader(feed);
        while (reader.Read()) {
            if (reader.IsStartElement("gsx:levelid")) id = reader.ReadElementContentAsString();
            if (reader.IsStartElement("gsx:name")) name = reader.ReadElementContentAsString();
        }
    } catch (const pb::XmlError& e) {
        std::printf("     %s\n", e.what());
    }
    Check(id == "7" && name == "Über Eck", std::string("xmlTextReader reads a feed (libxml2 ") + LIBXML_DOTTED_VERSION + ")");
    bool threw = false;
    try {
        // The end tag of a arrives while b is still open. Construction and reading are both inside
        // the try, so it does not matter which of them notices.
        pb::XmlReader reader("<a><b></a>");
        while (reader.Read()) {
        }
    } catch (const pb::XmlError&) {
        threw = true;
    }
    Check(threw, "a broken document throws XmlError (C++ exceptions work)");
}

// Every step is chained through ok, so the first failure skips the rest and the statements not yet
// prepared stay null, which sqlite3_finalize accepts.
void CheckSqlite() {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(":memory:", &db) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* put = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2)", -1, &put, nullptr) == SQLITE_OK;
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. That holds here
    // because string literals outlive the statement.
    ok = ok && sqlite3_bind_text(put, 1, "Stars", -1, SQLITE_STATIC) == SQLITE_OK;
    ok = ok && sqlite3_bind_text(put, 2, "50", -1, SQLITE_STATIC) == SQLITE_OK;
    ok = ok && sqlite3_step(put) == SQLITE_DONE;
    sqlite3_finalize(put);
    std::string value;
    sqlite3_stmt* get = nullptr;
    if (ok && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Stars'", -1, &get, nullptr) == SQLITE_OK &&
        sqlite3_step(get) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
    // The column's text belongs to the statement, so it was copied into value before this. Both
    // statements have to be finalized before sqlite3_close, which refuses to close a connection
    // with open ones.
    sqlite3_finalize(get);
    sqlite3_close(db);
    Check(ok && value == "50", std::string("SQLite in memory stores and reads a row (") + sqlite3_libversion() + ")");
}

void CheckZlib() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "0 1 1 2 0 0 3 3 ";
    // packedSize goes in as the room available, here the worst case for this input, and comes out
    // of compress2 as the bytes really used.
    uLongf packedSize = compressBound(uLong(text.size()));
    std::vector<Bytef> packed(packedSize);
    bool ok = compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 9) == Z_OK;
    std::string back(text.size(), '\0');
    uLongf backSize = uLongf(back.size());
    ok = ok && uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize) == Z_OK;
    // The text is 200 times 16 characters, 3200 bytes, so it must pack into fewer than 320. Since
    // back already has the full length, a short result would leave zero bytes at its end and not
    // compare equal.
    Check(ok && back == text && packedSize < text.size() / 10, std::string("zlib round trip (") + zlibVersion() + ")");
}

void CheckFribidi() {
    // "level" and the Hebrew "shalav" (stage): the Hebrew word comes out reversed for drawing.
    const char* logical = "level \xD7\xA9\xD7\x9C\xD7\x91";
    // Whole letters change places, not bytes: each two-byte UTF-8 pair stays together, and the
    // Latin word keeps its order and its place.
    const char* expected = "level \xD7\x91\xD7\x9C\xD7\xA9";
    FriBidiChar in[64], out[64];
    // n counts characters, not bytes: the 12 bytes of UTF-8 become 9 entries, six for "level " and
    // three Hebrew letters.
    FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, logical, FriBidiStrIndex(std::strlen(logical)), in);
    FriBidiParType base = FRIBIDI_PAR_LTR;
    bool ok = fribidi_log2vis(in, n, &base, out, nullptr, nullptr, nullptr) != 0;
    char visual[256] = {};
    fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, out, n, visual);
    Check(ok && std::strcmp(visual, expected) == 0, "FriBidi orders right-to-left text for drawing");
}

// --- The window ----------------------------------------------------------------------------------

constexpr int WIDTH = 360, HEIGHT = 480;
// The green value of 48 matters to CheckWindow, which counts title pixels by a green above 200.
constexpr SDL_Color BACKGROUND = {22, 48, 112, 255};

// Shared between CheckWindow, which fills it, and Frame, which takes no arguments and still draws
// from it after main has returned. A texture that could not be made stays null and is simply not
// drawn.
struct Scene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* logo = nullptr;
    SDL_Texture* ball = nullptr;
    SDL_Texture* title = nullptr;
    SDL_Texture* line = nullptr;
    SDL_Rect logoAt{}, ballAt{}, titleAt{}, lineAt{};
    Uint32 ballCentre = 0;  // the ball picture's centre pixel, ARGB
};
Scene scene;

// A glossy red ball, drawn by hand so that the PNG written and read back can be compared pixel by
// pixel with what went in.
SDL_Surface* DrawBall(int size) {
    // The caller owns the surface and frees it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, so the ball is symmetric; d runs from 0 in the middle
            // to 1 at the rim.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy) / r;
            // The highlight sits 0.35 r up and left of the middle and fades to nothing 0.6 r from
            // there.
            float shine = std::max(0.0f, 1.0f - std::hypot(dx + r * 0.35f, dy + r * 0.35f) / (r * 0.6f));
            Uint8 a = d <= 1.0f ? 255 : 0;
            // Darkens towards the rim and adds the shine; the clamp keeps the sum within a byte.
            // At pixel (64, 64) of a 128 ball, d is about 0.011 and shine 0.157, so red would
            // reach 260 and is cut to 255, while green comes to 71.
            auto c = [&](float base) { return Uint8(std::min(255.0f, base * (1.0f - 0.45f * d) + 255 * shine * 0.8f)); };
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                SDL_MapRGBA(s->format, c(230), c(40), c(50), a);
        }
    return s;
}

// The loaded PNG may use another pixel format than the drawn ball, so both are converted to
// ARGB8888 first. Rows are compared one at a time because the pitch may include padding. A null
// surface counts as different, which turns a failed save or load into a failed check.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    bool same = ca && cb;
    for (int y = 0; same && y < ca->h; ++y)
        same = std::memcmp(static_cast<Uint8*>(ca->pixels) + y * ca->pitch, static_cast<Uint8*>(cb->pixels) + y * cb->pitch,
                           size_t(ca->w) * 4) == 0;
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    return same;
}

// Needs scene.renderer to exist. It writes the text's measured size into the rectangle, and leaves
// that untouched when rendering fails.
SDL_Texture* Text(TTF_Font* font, const char* text, SDL_Rect& at, int x, int y) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    at = {x, y, s->w, s->h};
    SDL_Texture* t = SDL_CreateTextureFromSurface(scene.renderer, s);
    SDL_FreeSurface(s);
    return t;
}

// Kept apart from presenting because CheckWindow reads the pixels back in between; after
// SDL_RenderPresent the back buffer's content is no longer defined.
void Draw() {
    SDL_SetRenderDrawColor(scene.renderer, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 255);
    SDL_RenderClear(scene.renderer);
    SDL_RenderCopy(scene.renderer, scene.logo, nullptr, &scene.logoAt);
    SDL_RenderCopy(scene.renderer, scene.ball, nullptr, &scene.ballAt);
    SDL_RenderCopy(scene.renderer, scene.title, nullptr, &scene.titleAt);
    SDL_RenderCopy(scene.renderer, scene.line, nullptr, &scene.lineAt);
}

void Frame() {
    Draw();
    SDL_RenderPresent(scene.renderer);
}

// A tenth of a second of a 440 Hz tone as a WAV file in memory, the format of the game's clips.
std::vector<Uint8> ToneWav() {
    // 2205 samples of two bytes after a 44-byte header: 4454 bytes in all.
    const int rate = 22050, samples = rate / 10;
    std::vector<Uint8> wav(44 + samples * 2);
    // WAV numbers are little-endian, so they are written byte by byte, whatever the machine's own
    // order.
    auto put32 = [&](size_t at, Uint32 v) { for (int i = 0; i < 4; ++i) wav[at + i] = Uint8(v >> (8 * i)); };
    auto put16 = [&](size_t at, Uint16 v) { wav[at] = Uint8(v); wav[at + 1] = Uint8(v >> 8); };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size leaves out the first eight bytes, the tag and this field itself: 4446 here.
    put32(4, Uint32(wav.size() - 8));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, rate);
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three must
    // change together with the rate, channels or sample width.
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, Uint32(samples * 2));
    // The wave peaks at 8000 of 32767. Negative values pass through Sint16 first so that they keep
    // their two's complement bits: -8000 is stored as C0 E0.
    for (int i = 0; i < samples; ++i)
        put16(44 + i * 2, Uint16(Sint16(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    return wav;
}

void CheckAudio() {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Check(false, std::string("SDL_mixer opens the browser's audio: ") + Mix_GetError());
        return;
    }
    std::vector<Uint8> wav = ToneWav();
    // The last argument lets the mixer close the memory stream. The chunk holds its own converted
    // samples, so wav may go when this function returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    // Converted to the device's 44.1 kHz stereo: about four times the bytes of the clip.
    Check(chunk && chunk->alen > wav.size() * 3, "SDL_mixer reads a WAV clip and converts it");
    // Channel -1 takes the first free one. Playback goes on after this returns, so the chunk is
    // left allocated.
    Check(chunk && Mix_PlayChannel(-1, chunk, 0) >= 0, "SDL_mixer starts the clip on a channel");
}

void CheckWindow() {
    Check(SDL_Init(SDL_INIT_VIDEO) == 0, std::string("SDL ") + std::to_string(SDL_MAJOR_VERSION) + "." +
                                             std::to_string(SDL_MINOR_VERSION) + "." + std::to_string(SDL_PATCHLEVEL) +
                                             " starts its video driver: " + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : SDL_GetError()));
    scene.window = SDL_CreateWindow("websmoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0);
    scene.renderer = scene.window ? SDL_CreateRenderer(scene.window, -1, 0) : nullptr;
    SDL_RendererInfo info{};
    if (scene.renderer) SDL_GetRendererInfo(scene.renderer, &info);
    Check(scene.renderer != nullptr, std::string("a window on the canvas with a renderer: ") +
                                         (scene.renderer ? info.name : SDL_GetError()));
    // Textures and the read-back all need the renderer; main also starts no drawing loop without
    // it.
    if (!scene.renderer) return;

    Check((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0, "SDL_image reads PNG through libpng");
    // A PNG written by another encoder (Emscripten's logo from the Debian package, 167 x 167).
    SDL_Surface* logo = IMG_Load("/assets/logo.png");
    Check(logo && logo->w == 167 && logo->h == 167, "SDL_image loads a PNG file");
    if (logo) {
        scene.logo = SDL_CreateTextureFromSurface(scene.renderer, logo);
        scene.logoAt = {WIDTH - 20 - 96, 20, 96, 96};
        SDL_FreeSurface(logo);
    }
    // Our own picture through libpng's writer and back: every pixel must survive.
    SDL_Surface* ball = DrawBall(128);
    bool saved = IMG_SavePNG(ball, "/tmp/ball.png") == 0;
    SDL_Surface* loaded = saved ? IMG_Load("/tmp/ball.png") : nullptr;
    Check(SamePixels(ball, loaded), "a PNG written and read back keeps every pixel");
    // Taken from the drawn surface, not the reloaded one, so the frame is later compared with the
    // original colour.
    scene.ballCentre = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ball->pixels) + 64 * ball->pitch)[64];
    scene.ball = loaded ? SDL_CreateTextureFromSurface(scene.renderer, loaded) : nullptr;
    // Drawn at its own 128 x 128 size and opaque in the middle, so the centre pixel should reach
    // the frame without scaling or blending.
    scene.ballAt = {20, 20, 128, 128};
    SDL_FreeSurface(ball);
    SDL_FreeSurface(loaded);

    Check(TTF_Init() == 0, "SDL_ttf starts FreeType");
    TTF_Font* font = TTF_OpenFont("/assets/Comfortaa-Regular.ttf", 30);
    Check(font != nullptr, "Comfortaa opens");
    if (font) {
        // Only SDL_ttf built with HarfBuzz takes a text direction.
        Check(TTF_SetFontDirection(font, TTF_DIRECTION_LTR) == 0, "SDL_ttf shapes with HarfBuzz");
        scene.title = Text(font, "pushball", scene.titleAt, 20, 180);
        // Resizes the open font, so the title has to be rendered before this line.
        TTF_SetFontSize(font, 18);
        scene.line = Text(font, "Levels \xE2\x80\x94 Comfortaa on the web", scene.lineAt, 20, 230);
        Check(scene.title && scene.line, "text lines rendered");
        TTF_CloseFont(font);
    }

    // Draw once and read the frame back: the ball's centre and some lit text must be there.
    Draw();
    std::vector<Uint32> frame(WIDTH * HEIGHT);
    bool read = SDL_RenderReadPixels(scene.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), WIDTH * 4) == 0;
    // The ball's (64, 64) lies at (84, 84) in the window: 84 * 360 + 84 = entry 30324.
    Uint32 centre = frame[(scene.ballAt.y + 64) * WIDTH + scene.ballAt.x + 64];
    Check(read && centre == scene.ballCentre, "the frame shows the ball picture");
    // Counts by the green byte of ARGB. If no title was made, its rectangle is empty, the loops do
    // not run and the check below fails.
    int lit = 0;
    for (int y = scene.titleAt.y; y < scene.titleAt.y + scene.titleAt.h; ++y)
        for (int x = scene.titleAt.x; x < scene.titleAt.x + scene.titleAt.w; ++x)
            if (((frame[y * WIDTH + x] >> 8) & 0xff) > 200) ++lit;
    Check(read && lit > 200, "the frame shows the title text (" + std::to_string(lit) + " lit pixels)");
    SDL_RenderPresent(scene.renderer);
}

}  // namespace

int main() {
    CheckCrypto();
    CheckXml();
    CheckSqlite();
    CheckZlib();
    CheckFribidi();
    CheckWindow();
    CheckAudio();
    if (failures == 0)
        std::printf("websmoke: passed (%d checks)\n", checks);
    else
        std::printf("websmoke: %d failed (of %d checks)\n", failures, checks);
    // Keep drawing, as the game will, so the page can be looked at.
    if (scene.renderer) emscripten_set_main_loop(Frame, 0, 0);
    // The loop call only registers Frame and comes back here, and drawing goes on afterwards. The
    // result is 0 even when checks failed; the verdict is in the printed line.
    return 0;
}
