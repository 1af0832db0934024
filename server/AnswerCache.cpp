#include "server/AnswerCache.h"

#include <functional>

namespace pb::server {

size_t AnswerCache::StripeOf(const std::string& checksum) { return std::hash<std::string>()(checksum) % kLevelStripes; }

AnswerCache::Shard& AnswerCache::ShardOf(std::string_view target) const {
    return shards_[std::hash<std::string_view>()(target) % kShards];
}

AnswerCache::Ticket AnswerCache::Take(const AnswerScope& scope) const {
    Ticket ticket;
    ticket.epoch = epoch_.load();
    switch (scope.kind) {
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
    Shard& shard = ShardOf(target);
    std::shared_ptr<const Entry> entry;
    {
        std::lock_guard lock(shard.mutex);
        auto found = shard.entries.find(target);
        if (found == shard.entries.end()) return nullptr;
        entry = found->second;
    }
    return Current(*entry) ? entry : nullptr;
}

void AnswerCache::Keep(const std::string& target, const AnswerScope& scope, Ticket ticket, HttpAnswer answer,
                       const std::string& etag) {
    auto entry = std::make_shared<Entry>();
    entry->bytes = target.size() + answer.head->size() + (answer.body ? answer.body->size() : 0);
    if (entry->bytes > kMaxAnswerBytes) return;
    entry->full = std::move(answer);
    entry->notModified = HttpAnswer::NotModified(etag);
    entry->etag = etag;
    entry->scope = scope;
    entry->ticket = ticket;
    // Made from values that have changed since: it would never be served.
    if (!Current(*entry)) return;

    Shard& shard = ShardOf(target);
    std::lock_guard lock(shard.mutex);
    entry->made = ++shard.made;
    auto [at, added] = shard.entries.try_emplace(target, entry);
    if (!added) {
        shard.bytes -= at->second->bytes;
        at->second = entry;
    }
    shard.bytes += entry->bytes;
    // Over budget: stale answers go first, then the oldest made.
    while (shard.entries.size() > kMaxEntries / kShards || shard.bytes > kMaxBytes / kShards) {
        auto victim = shard.entries.end();
        for (auto it = shard.entries.begin(); it != shard.entries.end(); ++it) {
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
            ++epoch_;
            watched_ = true;
            break;
    }
}

}  // namespace pb::server
