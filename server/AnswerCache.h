// Ready-made answers to the reads clients repeat (the popular, recent and own lists, single
// levels, the counter): the bytes to send and their ETag, kept until a write changes what they
// show. Each answer records the generation of what it depends on, taken before the store was
// read; a change moves that generation on, so an answer made from older values is never served
// again, even when it is stored after the change arrived. Changes come from the store, for this
// process's writes and for those of every other process on the same database.
#pragma once

#include <array>
#include <functional>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/HttpAnswer.h"
#include "server/LevelStore.h"

namespace pb::server {

// What an answer shows, and so which changes make it stale.
struct AnswerScope {
    enum class Kind {
        Fixed,       // never changes (the probe page)
        Level,       // one level or one of its members
        Lists,       // the levels as a list or a query
        Counter,     // the published-level counter
        Everything,  // the whole tree
    };
    Kind kind = Kind::Fixed;
    std::string checksum;  // for Level
};

class AnswerCache {
public:
    AnswerCache();

    struct Ticket {
        uint64_t epoch = 0;
        uint64_t generation = 0;
        bool operator==(const Ticket&) const = default;
    };
    struct Entry {
        HttpAnswer full;
        HttpAnswer notModified;
        std::string etag;
        AnswerScope scope;
        Ticket ticket;
        size_t bytes = 0;
        uint64_t made = 0;  // order of making, within its shard
    };

    // Limits on what is kept; the least useful answers (the oldest made) go first.
    static constexpr size_t MAX_ENTRIES = 4096;
    static constexpr size_t MAX_BYTES = 64 * 1024 * 1024;
    static constexpr size_t MAX_ANSWER_BYTES = 1024 * 1024;

    // Taken before the store is read for an answer with this scope.
    Ticket Take(const AnswerScope& scope) const;
    // The answer kept for this request target, if it still shows what the store holds. Each
    // thread gets answers of its own: a cached answer is read by every event loop many
    // thousand times a second, and loops sharing one lock and one reference count would queue
    // on each other.
    std::shared_ptr<const Entry> Find(std::string_view target) const;
    // Keeps an answer made from the store as it was when `ticket` was taken.
    void Keep(const std::string& target, const AnswerScope& scope, Ticket ticket, HttpAnswer answer,
              const std::string& etag);
    // From the store's change feed.
    void Apply(const LevelChange& change);

private:
    static constexpr size_t SHARDS = 16;
    static constexpr size_t LEVEL_STRIPES = 1024;
    // Looked up by the request target as it lies in the request, without copying it.
    struct TargetHash {
        using is_transparent = void;
        size_t operator()(std::string_view target) const { return std::hash<std::string_view>()(target); }
    };
    struct Shard {
        mutable std::mutex mutex;
        std::unordered_map<std::string, std::shared_ptr<const Entry>, TargetHash, std::equal_to<>> entries;
        size_t bytes = 0;
        uint64_t made = 0;
    };
    bool Current(const Entry& entry) const;
    static size_t StripeOf(const std::string& checksum);
    Shard& ShardOf(std::string_view target) const;

    std::shared_ptr<const Entry> FindShared(std::string_view target) const;

    const uint64_t id_;  // tells this cache's answers apart in the threads' own copies
    std::atomic<bool> watched_{true};
    std::atomic<uint64_t> epoch_{0};
    std::atomic<uint64_t> lists_{0};
    std::atomic<uint64_t> counter_{0};
    std::atomic<uint64_t> everything_{0};
    std::array<std::atomic<uint64_t>, LEVEL_STRIPES> levels_{};
    mutable std::array<Shard, SHARDS> shards_;
};

}  // namespace pb::server
