/*
 * Two writers, the first destroyed before the second opens the same file, must leave their events
 * there in order, one JSON object a line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/local/JsonLinesUsageStatistics.h"

namespace pb {
namespace {

TEST(UsageStatisticsTest, EventsAreAppendedAsJsonLines) {
    HeadlessPlatform platform;
    auto file = platform.files->DataPath("usage.jsonl");
    {
        JsonLinesUsageStatistics usage(file);
        usage.CustomEvent("gameplay");
        usage.CustomEvent("level_start", {{"level_index", 4}});
    }
    JsonLinesUsageStatistics again(file);
    again.CustomEvent("level_complete", {{"level_index", 4}, {"moves", 7}});
    // The second writer is still alive here, so its event must have reached the file without
    // waiting for the destructor.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "gameplay");
    // Passes for absent, null or empty data alike: [] inserts null for a missing key, and empty()
    // is true for null.
    EXPECT_TRUE(lines[0]["data"].empty());
    EXPECT_EQ(lines[1]["data"]["level_index"], 4);
    EXPECT_EQ(lines[2]["event"], "level_complete");
    EXPECT_EQ(lines[2]["data"]["moves"], 7);
    EXPECT_EQ(lines[2]["time"].get<std::string>().size(), 20u);
}

}  // namespace
}  // namespace pb
