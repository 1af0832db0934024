/*
 * Info and Error both go through Write, which echoes a line to stderr and keeps it in one shared
 * deque. Each function that touches that state holds its mutex, so threads may log while another
 * reads.
 */
#include "platform/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace pb {
namespace {

constexpr size_t KEPT_LINES = 10000;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState state;
    return state;
}

void Write(bool error, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", int(text.size()), text.data());
    s.lines.push_back({error, std::string(text)});
    if (s.lines.size() > KEPT_LINES) s.lines.pop_front();
}

}  // namespace

void Log::Info(std::string_view text) { Write(false, text); }
void Log::Error(std::string_view text) { Write(true, text); }

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Copied while the lock is still held; later logging does not change the caller's lines.
    return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& line : s.lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetEcho(bool echoToStderr) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echoToStderr;
}

}  // namespace pb
