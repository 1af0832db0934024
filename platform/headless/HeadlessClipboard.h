// The clipboard of a run without a window: the text stays with the program, so tests and
// tools can copy and paste as a player would.
#pragma once

#include <optional>
#include <string>

#include "platform/Clipboard.h"

namespace pb {

class HeadlessClipboard : public Clipboard {
public:
    std::optional<std::string> GetText() override { return text; }
    bool SetText(const std::string& value) override {
        text = value;
        return true;
    }

    std::optional<std::string> text;
};

}  // namespace pb
