#include "server/PlayCounter.h"

namespace pb::server {

void PlayCounter::Add(const std::string& checksum, std::function<void(const PlayCount&)> done) {
    std::unique_lock lock(mutex_);
    // Map nodes stay where they are while others are added, so the reference stays good.
    Waiting& waiting = levels_[checksum];
    waiting.plays.push_back(std::move(done));
    if (waiting.writing) return;  // the thread writing now takes this one with its next batch
    waiting.writing = true;
    for (;;) {
        std::vector<std::function<void(const PlayCount&)>> batch;
        batch.swap(waiting.plays);
        lock.unlock();

        PlayCount result;
        try {
            auto plays = store_.AddPlays(checksum, int64_t(batch.size()));
            result.outcome = plays ? PlayCount::Outcome::Counted : PlayCount::Outcome::Missing;
            result.plays = plays.value_or(0);
        } catch (...) {
            // The store's words may name its address; the players only learn it failed.
            result.outcome = PlayCount::Outcome::Failed;
        }
        // The batch's plays are numbered in the order they arrived.
        int64_t first = result.plays - int64_t(batch.size()) + 1;
        for (size_t i = 0; i < batch.size(); ++i) {
            PlayCount mine = result;
            if (mine.outcome == PlayCount::Outcome::Counted) mine.plays = first + int64_t(i);
            batch[i](mine);
        }

        lock.lock();
        if (waiting.plays.empty()) {
            levels_.erase(checksum);
            return;
        }
    }
}

}  // namespace pb::server
