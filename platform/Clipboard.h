// The system clipboard's text, through which a player shares a level's text form with another
// program or another player (a chat, a note) and pastes one back.
#pragma once

#include <optional>
#include <string>

namespace pb {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard; nothing when it holds none (or no text).
    virtual std::optional<std::string> GetText() = 0;
    // False when the system would not take it.
    virtual bool SetText(const std::string& text) = 0;
};

}  // namespace pb
