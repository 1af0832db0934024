// A colour as the tests read it back from a window or a picture.
#pragma once

#include <string>

namespace pb::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline std::string Show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

}  // namespace pb::test
