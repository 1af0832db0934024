// The pushball-server program itself: its options, a real start on a free port, and a clean
// stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "server/LevelStore.h"

namespace pb::test {
namespace {

const std::string kProgram = std::string(PUSHBALL_BINARY_DIR) + "/server/pushball-server";

// A running child with its stderr on a pipe.
struct Child {
    pid_t pid = -1;
    FILE* err = nullptr;
};

// Starts the program with args and hands back the reading end of its stderr. The parent closes its
// own copy of the writing end, since otherwise a reader would never see end of file after the
// child exits. A failed exec ends the child with 127, which none of the tests expects.
Child Spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        // The pointers lead into kProgram and args, which stay alive until execv replaces the
        // process; execv needs the closing null.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(kProgram.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(kProgram.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, ::fdopen(fds[0], "r")};
}

// Blocks until the child ends, then closes the pipe. A child ended by a signal gives -1, so it
// cannot pass for an exit code.
int Wait(Child& child) {
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    if (child.err) std::fclose(child.err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProgram, BadOptionsExitWithUsage) {
    // In order: nothing given, no --listen, an address without a colon, a port that is a word, a
    // port with a trailing letter, a port above 65535, an option without its value, and an option
    // the program does not know.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--db", "sqlite:/tmp/x.sqlite"},
        {"--db", "sqlite:/tmp/x.sqlite", "--listen", "nocolon"},
        {"--db", "sqlite:/tmp/x.sqlite", "--listen", "127.0.0.1:port"},
        {"--db", "sqlite:/tmp/x.sqlite", "--listen", "127.0.0.1:80x"},
        {"--db", "sqlite:/tmp/x.sqlite", "--listen", "127.0.0.1:70000"},
        {"--listen", "127.0.0.1:0", "--db"},
        {"--db", "sqlite:/tmp/x.sqlite", "--listen", "127.0.0.1:0", "--verbose", "yes"},
    };
    for (const auto& args : cases) {
        Child child = Spawn(args);
        EXPECT_EQ(Wait(child), 2) << ::testing::PrintToString(args);
    }
    // These options are well formed, so the failure comes from the store and the exit code is 1
    // instead of 2.
    Child unknownStore = Spawn({"--db", "mysql://x", "--listen", "127.0.0.1:0"});
    EXPECT_EQ(Wait(unknownStore), 1);
}

// A server's levels are nobody's to throw away: a damaged file stops it, and stays as it is.
TEST(ServerProgram, DamagedStoreStopsTheServerAndIsLeftAlone) {
    auto folder = std::filesystem::temp_directory_path() / ("pushball-damaged-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / "levels.sqlite";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the child starts.
    std::ofstream(file) << "not a database";
    Child child = Spawn({"--db", "sqlite:" + file.string(), "--listen", "127.0.0.1:0"});
    EXPECT_EQ(Wait(child), 1);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a database");
    // Opening the same file in this process shows which error lies behind the exit code.
    EXPECT_THROW(server::OpenLevelStore("sqlite:" + file.string()), server::DamagedStoreError);
    std::filesystem::remove_all(folder);
}

TEST(ServerProgram, ServesOnAFreePortAndStopsOnSigterm) {
    auto folder = std::filesystem::temp_directory_path() / ("pushball-program-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Child child = Spawn({"--db", "sqlite:" + (folder / "levels.sqlite").string(), "--listen", "127.0.0.1:0"});
    // Spawn leaves -1 here when the pipe or the fork fails, and kill with -1 would signal every
    // process the user may signal.
    ASSERT_GT(child.pid, 0);
    char line[512];
    // Waits for the first line on stderr, which must be the listening line. Port 0 lets the system
    // choose, so this line is the only place to learn the port.
    ASSERT_TRUE(std::fgets(line, sizeof line, child.err));
    std::smatch match;
    std::string text = line;
    ASSERT_TRUE(std::regex_search(text, match, std::regex("listening on (http://127\\.0\\.0\\.1:[0-9]+)"))) << text;

    httplib::Client client(match[1].str());
    auto probe = client.Get("/v1/probe");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    auto account = client.Post("/v1/auth/anonymous", "", "application/json");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->status, 200);

    ::kill(child.pid, SIGTERM);
    // The request lines it logged name no secret.
    std::string log;
    while (std::fgets(line, sizeof line, child.err)) log += line;
    // The loop above ended at end of file, so the whole log is in hand. An exit code of 0 shows
    // the program handled SIGTERM itself; dying from the signal would give -1.
    EXPECT_EQ(Wait(child), 0);
    EXPECT_NE(log.find("POST /v1/auth/anonymous 200"), std::string::npos) << log;
    EXPECT_EQ(log.find("token"), std::string::npos) << log;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pb::test
