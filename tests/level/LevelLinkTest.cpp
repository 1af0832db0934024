// A shared level's link: made from the server's address and the checksum, and read back from
// the path a page is opened at, refusing every path that is not exactly a level's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelLink.h"

namespace pb {
namespace {

const std::string CHECKSUM = "0123456789abcdef0123456789abcdef";

TEST(LevelLink, MadeFromTheServerAndReadBackFromItsPath) {
    EXPECT_EQ(LevelLink("https://levels.example.org", CHECKSUM), "https://levels.example.org/level/" + CHECKSUM);
    EXPECT_EQ(LevelLink("http://127.0.0.1:8080/", CHECKSUM), "http://127.0.0.1:8080/level/" + CHECKSUM);
    EXPECT_EQ(ChecksumOfLevelPath("/level/" + CHECKSUM), CHECKSUM);
    EXPECT_EQ(ChecksumOfLevelPath("/level/" + CHECKSUM + "/"), CHECKSUM);
}

// Only a server someone else can reach makes a link worth sharing: the game's own embedded one
// listens on loopback.
TEST(LevelLink, SharedOnlyFromAServerOthersCanReach) {
    struct Case {
        const char* server;
        bool shared;
    };
    for (const Case& c : std::vector<Case>{{"https://levels.example.org", true},
                                           {"http://192.168.1.20:8080/", true},
                                           {"http://[2001:db8::1]:8080", true},
                                           {"http://127.0.0.1.example.org", true},
                                           {"http://127.0.0.1:39211", false},
                                           {"http://127.5.0.1", false},
                                           {"http://localhost:8080/", false},
                                           {"http://[::1]:8080", false},
                                           {"http://user@127.0.0.1:8080", false},
                                           {"", false}}) {
        std::string link = ShareableLevelLink(c.server, CHECKSUM);
        EXPECT_EQ(link, c.shared ? LevelLink(c.server, CHECKSUM) : "") << c.server;
    }
}

TEST(LevelLink, EveryOtherPathNamesNoLevel) {
    for (const std::string& path : std::vector<std::string>{"/", "", "/level/", "/level", "/levels/" + CHECKSUM, "level/" + CHECKSUM,
                                   "/level/" + CHECKSUM.substr(1), "/level/" + CHECKSUM + "0",
                                   "/level/0123456789ABCDEF0123456789abcdef", "/level/../counters/levelsCounterIncr",
                                   "/level/" + CHECKSUM + "/numberOfPlays", "/level/" + CHECKSUM + "//"}) {
        EXPECT_FALSE(ChecksumOfLevelPath(path)) << path;
    }
    EXPECT_TRUE(IsLevelChecksum(CHECKSUM));
    EXPECT_FALSE(IsLevelChecksum(CHECKSUM + " "));
}

}  // namespace
}  // namespace pb
