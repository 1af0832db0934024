// The program: picks the backends (the SDL window, or headless; the network of the desktop or of
// a web page), registers the screens, opens the first one and runs frames, one at a time, for
// whoever drives them: the desktop's own loop (RunApp) or a browser's frame callback
// (app/WebMain.cpp).
#pragma once

#include <memory>

#include "app/AppOptions.h"

namespace pb {

class App {
public:
    explicit App(const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts the backends and opens the first screen; false when the program cannot run
    // (Status says how it ended).
    bool Start();
    // One frame; false once the game is over (quit, or the counted frames are done).
    bool Frame();
    // On the desktop, between frames: keeps them to the display's pace (a browser paces its own).
    void PaceFrame();
    int Status() const;

private:
    struct Parts;
    AppOptions options_;
    std::unique_ptr<Parts> parts_;
};

// The desktop program: Start, then frames at the display's pace until the game is over.
int RunApp(const AppOptions& options);

}  // namespace pb
