// Reading the level fixtures under tests/data/levels.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace pb::test {

inline std::string LevelFixturePath(const std::string& name) { return std::string(PUSHBALL_TEST_DATA) + "/levels/" + name; }

inline std::string ReadLevelFixture(const std::string& name) {
    // Binary mode keeps the line ends as stored, since digests and exact comparisons depend on
    // every byte.
    std::ifstream in(LevelFixturePath(name), std::ios::binary);
    std::ostringstream text;
    // A file that fails to open gives an empty string here.
    text << in.rdbuf();
    return text.str();
}

}  // namespace pb::test
