// pushball-tool catalogue, run as the designer and the build run it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/support/ToolRun.h"

namespace pb {
namespace {

using test::ToolRun;

// Puts the subcommand in front, so a case gives only what follows "catalogue"; an empty string
// runs it with no action at all.
ToolRun RunTool(const std::string& arguments) { return test::RunTool("catalogue " + arguments); }

TEST(CatalogueTool, ParsePrintsTheStampAndEveryRecord) {
    ToolRun run = RunTool("parse " + test::CatalogueFixturePath("missing-owner.xml"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // One search string spans both lines, so the count must come straight after the stamp.
    EXPECT_NE(run.out.find("stamp: 2026-03-01\nrecords: 2\n"), std::string::npos) << run.out;
    // Indexes start at 0, so [1] is the second row. That row has no owner cell and shows "owner
    // 1", carried over from the row before, while its moves, 12, are its own.
    EXPECT_NE(run.out.find("[1] Row 2\n  owner: owner 1\n  moves: 12\n  time: time 2\n  checksum: sum2\n  grid:\n{110,"),
              std::string::npos)
        << run.out;
}

TEST(CatalogueTool, ParseAsJson) {
    ToolRun run = RunTool("parse --json " + test::CatalogueFixturePath("back-to-back.xml"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Parsing throws on any text around the JSON, so standard output must hold the document alone.
    auto out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["stamp"], "2026-03-02");
    ASSERT_EQ(out["records"].size(), 3u);
    const auto& second = out["records"][1];
    EXPECT_EQ(second["index"], 1);
    EXPECT_EQ(second["title"], "Row 2");
    EXPECT_EQ(second["owner"], "owner 2");
    // A JSON number: the string "12" would not compare equal.
    EXPECT_EQ(second["moves"], 12);
    EXPECT_EQ(second["time"], "time 2");
    EXPECT_EQ(second["checksum"], "sum2");
    // Read as the game reads it: the back-to-back grid is the previous row's.
    EXPECT_EQ(second["grid"], out["records"][0]["grid"]);
}

TEST(CatalogueTool, EncryptAndDecryptWithTheBuildKey) {
    const std::string source = std::string(PUSHBALL_TEST_DATA) + "/../../assets/catalogue/Levels.feed.xml";
    ToolRun encrypted = RunTool("encrypt " + source);
    ASSERT_EQ(encrypted.status, 0) << encrypted.err;
    // The build step made the shipped resource the same way.
    EXPECT_EQ(encrypted.out, test::ReadFile(std::string(PUSHBALL_SHARE_DIR) + "/Levels"));
    // Checked apart from the equality above, which would still hold if both texts had a newline.
    EXPECT_EQ(encrypted.out.find('\n'), std::string::npos);
    // Starts from the shipped file, not the output above, so decryption is tested on what the
    // build made.
    ToolRun decrypted = RunTool("decrypt " + std::string(PUSHBALL_SHARE_DIR) + "/Levels");
    ASSERT_EQ(decrypted.status, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, test::ShippedFeedSource());
}

TEST(CatalogueTool, BadInputIsAClearMessageAndStatusTwo) {
    struct Case {
        std::string arguments;
        // A fragment to be found anywhere in the error output, not the whole message.
        const char* message;
    };
    const Case cases[] = {
        {"parse " + test::CatalogueFixturePath("broken.xml"), "not a catalogue feed after"},
        {"parse " + test::CatalogueFixturePath("bad-moves.xml"), "not a catalogue feed"},
        {"parse /no/such/file.xml", "cannot read /no/such/file.xml"},
        {"decrypt " + test::CatalogueFixturePath("missing-owner.xml"), "not a catalogue enciphered with this build's key"},
        {"parse", "usage"},
        {"encrypt", "usage"},
        {"shuffle x", "usage"},
        {"", "usage"},
    };
    for (const auto& c : cases) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // Nothing is printed before the failure, even for broken.xml, where good rows come before
        // the break.
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        // Position 0: the message must open with the program's name.
        EXPECT_EQ(run.err.find("pushball-tool"), 0u) << c.arguments;
    }
}

}  // namespace
}  // namespace pb
