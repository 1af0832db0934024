// Raised when a level text, a number in a level record or a stored record cannot be read. The
// message says what is wrong, so a reader can log it or a tool can show it as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace pb {

class LevelParseError : public std::runtime_error {
public:
    explicit LevelParseError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace pb
