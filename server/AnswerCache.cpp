/*
 * Keeps finished answers and decides by counters whether they may still be served. A ticket
 * records the epoch and the generation of the answer's scope; Apply raises those counters when
 * data changes, and an entry whose ticket no longer matches is passed over without being removed.
 * Find tries the thread's own copies first, then the locked shard, and Keep files new answers
 * there. While watched_ is false nothing is served or stored.
 */
#include "server/AnswerCache.h"

#include <functional>

namespace pb::server {
namespace {

// Thread copies are filed under this number, so a new cache cannot inherit those of a destroyed
// one at the same address.
std::atomic<uint64_t> lastCacheId{0};

// A thread's own copies of the answers it served, by cache and target. Small: a loop serves a
// handful of distinct reads again and again; when it grows past that it starts over.
constexpr size_t LOCAL_ENTRIES = 256;
struct TargetHash {
    using is_transparent = void;
    // A string and a view of the same text hash alike, so a lookup needs no temporary string.
    size_t operator()(std::string_view target) const { return std::hash<std::string_view>()(target); }
};
struct LocalCopy {
    // Holding it keeps its address from being reused, so comparing pointers in Find does tell
    // entries apart.
    std::shared_ptr<const AnswerCache::Entry> shared;  // the entry it copies
    std::shared_ptr<const AnswerCache::Entry> own;
};
using LocalEntries = std::unordered_map<std::string, LocalCopy, TargetHash, std::equal_to<>>;
thread_local std::unordered_map<uint64_t, LocalEntries> localCopies;

std::shared_ptr<const std::string> CopyOf(const std::shared_ptr<const std::string>& bytes) {
    return bytes ? std::make_shared<const std::string>(*bytes) : nullptr;
}

HttpAnswer CopyOf(const HttpAnswer& answer) {
    HttpAnswer copy;
    copy.status = answer.status;
    copy.head = CopyOf(answer.head);
    copy.body = CopyOf(answer.body);
    return copy;
}

}  // namespace

AnswerCache::AnswerCache() : id_(++lastCacheId) {}

// Checksums that share a stripe go stale together, which costs an extra miss but never keeps an
// old answer.
size_t AnswerCache::StripeOf(const std::string& checksum) { return std::hash<std::string>()(checksum) % LEVEL_STRIPES; }

AnswerCache::Shard& AnswerCache::ShardOf(std::string_view target) const {
    return shards_[std::hash<std::string_view>()(target) % SHARDS];
}

AnswerCache::Ticket AnswerCache::Take(const AnswerScope& scope) const {
    Ticket ticket;
    ticket.epoch = epoch_.load();
    switch (scope.kind) {
        // A fixed answer has no generation to watch; only a new epoch retires it.
        case AnswerScope::Kind::Fixed: break;
        case AnswerScope::Kind::Level: ticket.generation = levels_[StripeOf(scope.checksum)].load(); break;
        case AnswerScope::Kind::Lists: ticket.generation = lists_.load(); break;
        case AnswerScope::Kind::Counter: ticket.generation = counter_.load(); break;
        case AnswerScope::Kind::Everything: ticket.generation = everything_.load(); break;
    }
    return ticket;
}

bool AnswerCache::Current(const Entry& entry) const { return watched_ && Take(entry.scope) == entry.ticket; }

std::shared_ptr<const AnswerCache::Entry> AnswerCache::Find(std::string_view target) const {
    if (!watched_) return nullptr;
    LocalEntries& local = localCopies[id_];
    auto found = local.find(target);
    // A hit here takes no shard lock. The copy carries its own scope and ticket, so a change made
    // by another thread is noticed.
    if (found != local.end() && Current(*found->second.own)) return found->second.own;
    auto shared = FindShared(target);
    if (!shared) return nullptr;
    if (found != local.end() && found->second.shared == shared) return found->second.own;
    auto own = std::make_shared<Entry>(*shared);
    // Copying the entry alone would still share the head and body; these calls give the thread its
    // own bytes and reference counts.
    own->full = CopyOf(shared->full);
    own->notModified = CopyOf(shared->notModified);
    if (local.size() >= LOCAL_ENTRIES) local.clear();
    local.insert_or_assign(std::string(target), LocalCopy{shared, own});
    return own;
}

std::shared_ptr<const AnswerCache::Entry> AnswerCache::FindShared(std::string_view target) const {
    Shard& shard = ShardOf(target);
    std::shared_ptr<const Entry> entry;
    {
        std::lock_guard lock(shard.mutex);
        auto found = shard.entries.find(target);
        if (found == shard.entries.end()) return nullptr;
        // Holding a reference lets the check below run outside the lock, even if the entry is
        // evicted meanwhile.
        entry = found->second;
    }
    return Current(*entry) ? entry : nullptr;
}

// The ticket must be taken before the answer's values are read. If it holds generation 7 and a
// change makes it 8 while the answer is built, the answer is refused. The head must be set; the
// body may be absent.
void AnswerCache::Keep(const std::string& target, const AnswerScope& scope, Ticket ticket, HttpAnswer answer,
                       const std::string& etag) {
    auto entry = std::make_shared<Entry>();
    entry->bytes = target.size() + answer.head->size() + (answer.body ? answer.body->size() : 0);
    if (entry->bytes > MAX_ANSWER_BYTES) return;
    entry->full = std::move(answer);
    entry->notModified = HttpAnswer::NotModified(etag);
    entry->etag = etag;
    entry->scope = scope;
    entry->ticket = ticket;
    // Made from values that have changed since: it would never be served.
    if (!Current(*entry)) return;

    Shard& shard = ShardOf(target);
    std::lock_guard lock(shard.mutex);
    // Numbered under the shard's lock, so a smaller number means an older entry within that shard.
    entry->made = ++shard.made;
    auto [at, added] = shard.entries.try_emplace(target, entry);
    if (!added) {
        // The replaced entry's bytes come off first, or the shard's total would drift upward.
        shard.bytes -= at->second->bytes;
        at->second = entry;
    }
    shard.bytes += entry->bytes;
    // Over budget: stale answers go first, then the oldest made.
    while (shard.entries.size() > MAX_ENTRIES / SHARDS || shard.bytes > MAX_BYTES / SHARDS) {
        auto victim = shard.entries.end();
        for (auto it = shard.entries.begin(); it != shard.entries.end(); ++it) {
            // The new entry is never the victim, so the loop also ends when it is the only one
            // left. With entries 3, 5 and new 9, and 5 stale, 5 goes first and then 3.
            if (it->second == entry) continue;
            if (!Current(*it->second)) {
                victim = it;
                break;
            }
            if (victim == shard.entries.end() || it->second->made < victim->second->made) victim = it;
        }
        if (victim == shard.entries.end()) break;
        shard.bytes -= victim->second->bytes;
        shard.entries.erase(victim);
    }
}

void AnswerCache::Apply(const LevelChange& change) {
    switch (change.kind) {
        // Only a creation moves the counter scope; plays and stores leave such answers current.
        case LevelChange::Kind::Created:
            ++counter_;
            [[fallthrough]];
        case LevelChange::Kind::Plays:
        case LevelChange::Kind::Stored:
            ++levels_[StripeOf(change.checksum)];
            ++lists_;
            ++everything_;
            break;
        case LevelChange::Kind::Unwatched:
            watched_ = false;
            ++epoch_;
            break;
        case LevelChange::Kind::Everything:
            // The epoch moves before watching resumes: an answer begun during the gap holds the
            // old epoch, so it is refused once watched_ is true.
            ++epoch_;
            watched_ = true;
            break;
    }
}

}  // namespace pb::server
