// A whole file as text, as tests read back what the code under test wrote.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace pb::test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace pb::test
