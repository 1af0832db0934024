// The game's log: plain lines and error lines. Lines go to stderr and are kept in memory so
// tests and tools can read what was said. No secret is ever written here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct LogLine {
    bool error = false;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // What was logged since the last Clear (at most the newest 10000 lines).
    static std::vector<LogLine> Lines();
    static bool Contains(std::string_view fragment);
    static void Clear();
    // Tools keep stdout and stderr clean for their own output.
    static void SetEcho(bool echoToStderr);
};

}  // namespace pb
