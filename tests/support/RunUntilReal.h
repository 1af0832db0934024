// Frames run until a condition holds, for tests that wait on a real server: the network answers
// in real time, so each frame also gives it a moment. False when the time ran out first.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Engine.h"

namespace pb::test {

inline bool RunUntilReal(Engine& engine, const std::function<bool()>& condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        engine.Frame();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace pb::test
