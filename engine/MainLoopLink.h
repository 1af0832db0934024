// The way back to the main loop for work that finishes on another thread (a web answer, a
// server's reply): Post hands the work to the engine, which runs it at the start of its next
// frame. Its owner cuts the link when it goes, and whatever arrives after that is dropped, so a
// late answer never runs against a screen or an engine that is gone. Held by shared_ptr: the
// worker keeps the link, never the owner.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace pb {

class Engine;

class MainLoopLink {
public:
    // A link to the running engine.
    static std::shared_ptr<MainLoopLink> ToCurrentEngine();

    void Post(std::function<void()> work);
    void Cut();

private:
    std::mutex mutex_;
    Engine* engine_ = nullptr;
};

}  // namespace pb
