// The real program in a window under the X display ./test.sh starts, driven as a player drives
// it: real pointer events and keys from xdotool, what the window shows read back pixel by pixel,
// what the program logged read from its log file. Design units (origin at the centre, y up) are
// turned into the window's pixels, the design fitting the window with its aspect kept.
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Types.h"

// Last: Xlib defines macros (None, Status, ...) that clash with names in other headers.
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

// Whether this run has the X display and xdotool the window tests need.
inline bool HaveDisplay() { return std::getenv("DISPLAY") && !Shell("command -v xdotool").empty(); }

struct Rgb {
    int r = 0, g = 0, b = 0;
};
inline std::string Show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

class GameWindow {
public:
    // Starts the program on the data folder `folder`/data, logging into `folder`/log.txt, with
    // the shipped catalogue (the online refresh goes to a closed port and changes nothing) and
    // `options` after the test's own.
    explicit GameWindow(const std::filesystem::path& folder, std::vector<std::string> options = {})
        : log_(folder / "log.txt") {
        std::filesystem::create_directories(folder);
        std::vector<std::string> args = {PUSHBALL_PROGRAM, "--resources", PUSHBALL_SHARE_DIR, "--data-dir",
                                         (folder / "data").string(), "--set", "ads_frequency=1", "--set",
                                         "levels_feed_url=http://127.0.0.1:9/feed"};
        args.insert(args.end(), options.begin(), options.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(log_.c_str(), "w", stderr);
            std::freopen((folder / "out.txt").c_str(), "w", stdout);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(PUSHBALL_PROGRAM, argv.data());
            std::_Exit(127);
        }
        display_ = XOpenDisplay(nullptr);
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

    // Finds the program's window and puts it at (x, y) of the screen, wholly on it, so every
    // pixel can be read and every point reached.
    bool FindWindow(int x = 0, int y = 0) {
        std::string id =
            Shell("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null");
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

    // Polls what the window shows until it looks as expected.
    bool WaitForPixels(Vec2 at, bool (*looks)(Rgb), std::chrono::seconds limit = std::chrono::seconds(15)) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (looks(At(at, 2))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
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

    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool Logged(const std::string& text) const { return Count(text) > 0; }
    int Count(const std::string& text) const {
        std::string log = Log();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // Waits until the log holds `text` more than `seen` times.
    bool WaitForLog(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(20), int seen = 0) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (Count(text) > seen) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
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
    bool ok() const { return pid_ > 0 && display_; }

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
