// Killing the game in the middle of a burst of writes leaves a store that opens and holds every
// flushed value. The writer is a real child process, killed with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace pb {
namespace {

// Starts the writer on `file`; answers its pid and the read end of its stdout.
pid_t StartWriter(const std::string& file, FILE*& out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(PREFERENCE_WRITER, PREFERENCE_WRITER, file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    out = fdopen(fds[0], "r");
    return pid;
}

TEST(PreferenceStoreCrash, KilledWriterLeavesEveryFlushedValue) {
    HeadlessPlatform platform;
    std::string file = platform.files->DataPath(SqlitePreferenceStore::FILE_NAME).string();
    // Several kills at different depths of the burst, on the same file.
    int lastConfirmed = 0;
    for (int kill = 0; kill < 3; ++kill) {
        FILE* out = nullptr;
        pid_t pid = StartWriter(file, out);
        ASSERT_GT(pid, 0);
        ASSERT_NE(out, nullptr);
        int target = 50 + 70 * kill, round = 0;
        while (round < target && std::fscanf(out, "%d", &round) == 1) {
        }
        ::kill(pid, SIGKILL);  // lands somewhere in the middle of the next rounds
        int status = 0;
        waitpid(pid, &status, 0);
        std::fclose(out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        ASSERT_EQ(round, target) << "the writer stopped reporting";
        lastConfirmed = round;

        Log::Clear();
        SqlitePreferenceStore store(file);
        EXPECT_FALSE(store.InMemory());
        EXPECT_FALSE(Log::Contains("could not")) << "the store did not open cleanly after kill " << kill;
        // Rounds restart at 1 in each child; every confirmed round of this child is there whole.
        auto stored = store.FindInt("round");
        ASSERT_TRUE(stored.has_value());
        EXPECT_GE(*stored, lastConfirmed);
        for (int r = 1; r <= *stored; ++r)
            ASSERT_EQ(store.FindString("value" + std::to_string(r)), std::string(64, char('a' + r % 26)))
                << "round " << r << " after kill " << kill;
    }
}

}  // namespace
}  // namespace pb
