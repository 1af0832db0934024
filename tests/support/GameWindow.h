// The real program in a window under the X display ./test.sh starts, driven as a player drives
// it: real pointer and key events from xdotool, what the window shows read back from the X
// server, what the program logs read from its log file. Each wait is for a condition, with a
// limit, never a fixed sleep in place of one.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Types.h"
#include "tests/support/Rgb.h"

// Last: Xlib defines macros (None, Status, ...) that clash with names in the game's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pb::test {

inline std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// Whether the X display and xdotool the window tests need are there.
inline bool HasDisplay() { return std::getenv("DISPLAY") && !Shell("command -v xdotool").empty(); }

inline bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// The gem and the earned challenge mark: blue-green, little red. The gold: warm, little blue.
inline bool Cyan(Rgb c) { return c.b > 140 && c.g > 110 && c.r < 110 && c.g > c.r + 60; }
inline bool Gold(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; }
// The orange of the menu and dialog buttons; the green of the editor's try button and the
// new-levels notice; the night blue of the boards' backdrops and selected tabs.
inline bool Orange(Rgb c) { return c.r > 150 && c.g > 90 && c.g < 200 && c.b < 100 && c.r > c.g + 30; }
inline bool Green(Rgb c) { return c.g > 150 && c.r < 150 && c.b < 150; }
inline bool Dark(Rgb c) { return c.r + c.g + c.b < 260; }

// The shipped catalogue, as the tests plan it (the online refresh goes to a closed port and
// changes nothing), an advert at every chance; `screen`: the first screen, when not the splash's.
inline std::vector<std::string> CatalogueOptions(const char* screen = nullptr) {
    std::vector<std::string> options = {"--set", "ads_frequency=1", "--set", "levels_feed_url=http://127.0.0.1:9/feed"};
    if (screen) options.insert(options.end(), {"--screen", screen});
    return options;
}

class GameWindow {
public:
    // Starts the program with its private data in folder/data and its log in folder/`log`.
    GameWindow(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
               const std::string& log = "log.txt")
        : log_(folder / log) {
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(log_.c_str(), "w", stderr);
            std::freopen((folder / (log + ".out")).c_str(), "w", stdout);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string data = (folder / "data").string();
            std::vector<std::string> all = {PUSHBALL_PROGRAM, "--resources", PUSHBALL_SHARE_DIR, "--data-dir", data};
            all.insert(all.end(), arguments.begin(), arguments.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(PUSHBALL_PROGRAM, argv.data());
            std::_Exit(127);
        }
        display_ = XOpenDisplay(nullptr);
        // A window gone or moved while it is read (the program quitting, a window manager) is an
        // X error, which by default ends the test process: here the read just comes back empty.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~GameWindow() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (display_) XCloseDisplay(display_);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const { return pid_ > 0 && display_; }

    // Finds the program's window and puts it at (x, y) of the screen, whole on it, so every
    // pixel can be read and every point reached.
    bool FindWindow(int x = 0, int y = 0) {
        std::string id = Shell("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null");
        if (id.empty()) return false;
        window_ = std::stoul(id);
        Shell("xdotool windowmove --sync " + std::to_string(window_) + " " + std::to_string(x) + " " + std::to_string(y));
        std::string geometry = Shell("xdotool getwindowgeometry --shell " + std::to_string(window_));
        std::istringstream shell(geometry);
        for (std::string line; std::getline(shell, line);) {
            if (line.rfind("WIDTH=", 0) == 0) width_ = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) height_ = std::stoi(line.substr(7));
        }
        return width_ > 0 && height_ > 0;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Design units (origin at the centre, y up) to the window's pixels: the design fits the
    // window with its aspect kept.
    float Scale() const { return std::min(width_ / 640.f, height_ / 960.f); }
    int PixelX(float x) const { return int(width_ / 2.f + x * Scale()); }
    int PixelY(float y) const { return int(height_ / 2.f - y * Scale()); }

    void Pointer(const std::string& actions) { Shell("xdotool " + actions); }
    void Tap(Vec2 at) {
        Pointer(Move(at) + " mousedown 1 sleep 0.08 mouseup 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Slow enough that a busy machine still sees the press, the travel and the release in
    // frames of their own.
    void Drag(Vec2 from, Vec2 by) {
        std::string steps = Move(from) + " sleep 0.1 mousedown 1 sleep 0.15";
        for (int i = 1; i <= 8; ++i) steps += " " + Move(from + by * (i / 8.f)) + " sleep 0.05";
        Pointer(steps + " sleep 0.15 mouseup 1");
    }
    void Key(const char* key) { Shell("xdotool windowfocus --sync " + std::to_string(window_) + " key " + key); }
    void Type(const std::string& text) {
        Shell("xdotool windowfocus --sync " + std::to_string(window_) + " type --delay 60 '" + text + "'");
    }

    bool Logged(const std::string& text) const { return Count(text) > 0; }
    int Count(const std::string& text) const {
        std::ifstream in(log_);
        std::stringstream all;
        all << in.rdbuf();
        std::string log = all.str();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // What follows `text` on the last log line that holds it; empty when none does.
    std::string After(const std::string& text) const {
        std::ifstream in(log_);
        std::string found;
        for (std::string line; std::getline(in, line);)
            if (auto at = line.find(text); at != std::string::npos) found = line.substr(at + text.size());
        return found;
    }
    bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return condition();
    }
    bool WaitForLog(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(20)) {
        return WaitFor([&] { return Logged(text); }, limit);
    }
    // Polls what the window shows until it looks as expected.
    bool WaitForPixels(Vec2 at, bool (*looks)(Rgb), std::chrono::seconds limit = std::chrono::seconds(15)) {
        return WaitFor([&] { return looks(At(at, 2)); }, limit);
    }
    // The same once the colour has also stopped changing (a fade over the screen is done, so
    // taps reach what is under it).
    bool WaitForSettledPixels(Vec2 at, bool (*looks)(Rgb), std::chrono::seconds limit = std::chrono::seconds(15)) {
        Rgb last = At(at, 2);
        return WaitFor([&] {
            Rgb now = At(at, 2);
            bool still = std::abs(now.r - last.r) + std::abs(now.g - last.g) + std::abs(now.b - last.b) <= 6;
            last = now;
            return still && looks(now);
        }, limit);
    }
    // The mean colour of a small square of the window, as the screen shows it now.
    Rgb At(Vec2 design, int radius = 3) {
        Rgb sum;
        int n = 0;
        XImage* image = XGetImage(display_, window_, PixelX(design.x) - radius, PixelY(design.y) - radius, 2 * radius + 1,
                                  2 * radius + 1, AllPlanes, ZPixmap);
        if (!image) return sum;
        for (int y = 0; y <= 2 * radius; ++y)
            for (int x = 0; x <= 2 * radius; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                sum.r += (p >> 16) & 0xff;
                sum.g += (p >> 8) & 0xff;
                sum.b += p & 0xff;
                ++n;
            }
        XDestroyImage(image);
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    // The whole window as rows of RGB bytes, top row first.
    std::vector<uint8_t> Pixels() {
        std::vector<uint8_t> rgb;
        XImage* image = XGetImage(display_, window_, 0, 0, width_, height_, AllPlanes, ZPixmap);
        if (!image) return rgb;
        rgb.reserve(size_t(width_) * height_ * 3);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                rgb.push_back((p >> 16) & 0xff);
                rgb.push_back((p >> 8) & 0xff);
                rgb.push_back(p & 0xff);
            }
        XDestroyImage(image);
        return rgb;
    }
    // Writes what the window shows into the folder PUSHBALL_SCREENSHOTS names, when it names
    // one: a picture to look at, not to assert on.
    void Keep(const std::string& name) {
        const char* folder = std::getenv("PUSHBALL_SCREENSHOTS");
        if (!folder) return;
        std::vector<uint8_t> rgb = Pixels();
        if (rgb.empty()) return;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3, SDL_PIXELFORMAT_RGB24);
        if (!surface) return;
        IMG_SavePNG(surface, (std::filesystem::path(folder) / name).c_str());
        SDL_FreeSurface(surface);
    }
    bool WaitForExit(std::chrono::seconds limit, int& status) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            int s = 0;
            if (::waitpid(pid_, &s, WNOHANG) == pid_) {
                exited_ = true;
                status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    std::string Move(Vec2 at) const {
        return "mousemove --window " + std::to_string(window_) + " " + std::to_string(PixelX(at.x)) + " " +
               std::to_string(PixelY(at.y));
    }
    std::filesystem::path log_;
    pid_t pid_ = -1;
    bool exited_ = false;
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace pb::test
