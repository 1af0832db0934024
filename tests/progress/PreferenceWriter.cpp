// The child of the crash test: writes entries in a burst, flushing after each round, and tells
// its parent on stdout the number of every round whose flush has returned. Runs until killed.
#include <cstdio>
#include <string>

#include "platform/sqlite/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    pb::SqlitePreferenceStore store(argv[1]);
    for (int round = 1;; ++round) {
        store.SetInt("round", round);
        store.SetString("value" + std::to_string(round), std::string(64, char('a' + round % 26)));
        store.Flush();
        // Written after the flush: may or may not be in the file when the kill lands.
        store.SetString("unflushed", std::to_string(round));
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
