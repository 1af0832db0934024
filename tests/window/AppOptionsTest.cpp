/*
 * Checks how a list of command-line arguments turns into the app's options, without starting the
 * app. One test passes a full, valid list and compares the parsed fields; the other passes lists
 * that must be refused. ParseAppOptions returns a result that tests false on refusal and puts the
 * reason into the string passed as its second argument.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace pb {
namespace {

TEST(AppOptions, ReadsEveryOption) {
    std::string error;
    auto o = ParseAppOptions({"--data-dir", "/tmp/d", "--resources", "/tmp/r", "--set", "a=1", "--set", "b=x=y",
                              "--frames", "30", "--screenshot", "s.png", "--screen", "02 Gameplay", "--level", "50", "--size", "1080x1920"},
                             error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->resources, "/tmp/r");
    // Repeated settings add up in order, and a value may itself contain an equals sign.
    EXPECT_EQ(o->settings, (std::vector<std::string>{"a=1", "b=x=y"}));
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->screen, "02 Gameplay");
    EXPECT_EQ(o->level, 50);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_FALSE(o->headless);
}

TEST(AppOptions, RefusesWhatCannotWork) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},                          // no value
        {"--frames", "0"},                     // not positive
        {"--frames", "3x"},                    // not a number
        {"--level", "0"},                      // levels count from 1
        {"--size", "100"},                     // not WxH
        {"--size", "10x10"},                   // too small to be a window
        {"--set", "novalue"},                  // no '='
        {"--screenshot", "s.png"},             // no frames to end on
        {"--frames", "2", "--screenshot", "s.png", "--headless"},  // nothing to photograph
        {"--fullscreen"},                      // unknown
    };
    for (auto& args : bad) {
        // Fresh for each list, so a text found afterwards comes from this call.
        std::string error;
        EXPECT_FALSE(ParseAppOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace pb
