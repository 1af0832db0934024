// The real program in a window under Xvfb, as the end-to-end tests drive it: started on a
// fresh data folder with the shipped catalogue, found on the X display, handed real pointer
// and key events through xdotool, its pixels read back and its log searched.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/Types.h"

// Last: Xlib defines macros (None, Status, ...) that clash with names in other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pb::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The program, its window and what it logged.
class Game {
public:
    // `screen`: the first screen, when not the splash's.
    explicit Game(const fs::path& folder, const char* screen = nullptr) : log_(folder / "log.txt") {
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(log_.c_str(), "w", stderr);
            std::freopen((folder / "out.txt").c_str(), "w", stdout);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string data = (folder / "data").string();
            // The shipped catalogue, as the test plans it: the online refresh goes to a closed port
            // and changes nothing.
            if (screen)
                ::execl(PUSHBALL_PROGRAM, PUSHBALL_PROGRAM, "--resources", PUSHBALL_SHARE_DIR, "--data-dir", data.c_str(),
                        "--set", "ads_frequency=1", "--set", "levels_feed_url=http://127.0.0.1:9/feed", "--screen", screen,
                        static_cast<char*>(nullptr));
            else
                ::execl(PUSHBALL_PROGRAM, PUSHBALL_PROGRAM, "--resources", PUSHBALL_SHARE_DIR, "--data-dir", data.c_str(),
                        "--set", "ads_frequency=1", "--set", "levels_feed_url=http://127.0.0.1:9/feed",
                        static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        display_ = XOpenDisplay(nullptr);
    }
    ~Game() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (display_) XCloseDisplay(display_);
    }

    bool FindWindow() {
        std::string id = Shell("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null");
        if (id.empty()) return false;
        window_ = std::stoul(id);
        // Whole on the screen, so every pixel can be read and every point reached.
        Shell("xdotool windowmove --sync " + std::to_string(window_) + " 0 0");
        std::string geometry = Shell("xdotool getwindowgeometry --shell " + std::to_string(window_));
        std::istringstream shell(geometry);
        for (std::string line; std::getline(shell, line);) {
            if (line.rfind("X=", 0) == 0) x_ = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) y_ = std::stoi(line.substr(2));
            if (line.rfind("WIDTH=", 0) == 0) width_ = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) height_ = std::stoi(line.substr(7));
        }
        return width_ > 0 && height_ > 0;
    }
    // Design units (origin at the centre, y up) to the window's pixels: the design fits the
    // window with its aspect kept.
    float Scale() const { return std::min(width_ / 640.f, height_ / 960.f); }
    int PixelX(float x) const { return int(width_ / 2.f + x * Scale()); }
    int PixelY(float y) const { return int(height_ / 2.f - y * Scale()); }

    void Pointer(const std::string& actions) { Shell("xdotool " + actions); }
    void Tap(Vec2 at) {
        Pointer(Move(at) + " mousedown 1 sleep 0.08 mouseup 1");
        std::this_thread::sleep_for(250ms);
    }
    // Slow enough that a busy machine still sees the press, the travel and the release in
    // frames of their own.
    void Drag(Vec2 from, Vec2 by) {
        std::string steps = Move(from) + " sleep 0.1 mousedown 1 sleep 0.15";
        for (int i = 1; i <= 8; ++i) steps += " " + Move(from + by * (i / 8.f)) + " sleep 0.05";
        Pointer(steps + " sleep 0.15 mouseup 1");
    }
    // Polls what the window shows until it looks as expected.
    bool WaitForPixels(Vec2 at, bool (*looks)(Rgb), std::chrono::seconds limit = 15s) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (looks(At(at, 2))) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    void Key(const char* key) { Shell("xdotool windowfocus --sync " + std::to_string(window_) + " key " + key); }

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
    bool WaitForLog(const std::string& text, std::chrono::seconds limit = 20s) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (Logged(text)) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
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
    bool WaitForExit(std::chrono::seconds limit, int& status) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            int s = 0;
            if (::waitpid(pid_, &s, WNOHANG) == pid_) {
                exited_ = true;
                status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    bool ok() const { return pid_ > 0 && display_; }

private:
    std::string Move(Vec2 at) const {
        return "mousemove --window " + std::to_string(window_) + " " + std::to_string(PixelX(at.x)) + " " +
               std::to_string(PixelY(at.y));
    }
    fs::path log_;
    pid_t pid_ = -1;
    bool exited_ = false;
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

// The gem and the earned challenge mark: blue-green, little red. The gold: warm, little blue.
inline bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
inline bool Cyan(Rgb c) { return c.b > 140 && c.g > 110 && c.r < 110 && c.g > c.r + 60; }
inline bool Gold(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; }
inline std::string Show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

}  // namespace pb::test
