// Right-to-left text preparation: connected letter forms, arranged for left-to-right drawing.
#pragma once

#include <string>

namespace pb {

class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual std::string Shape(const std::string& utf8) const = 0;
};

}  // namespace pb
