/*
 * Turns each event into one JSON line and appends it, opening the file anew for each call. If the
 * file cannot be opened, the event is logged as an error and dropped.
 */
#include "platform/local/JsonLinesUsageStatistics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace pb {

JsonLinesUsageStatistics::JsonLinesUsageStatistics(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesUsageStatistics::CustomEvent(const std::string& name, const UsageData& data) {
    nlohmann::ordered_json line;
    line["event"] = name;
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    line["time"] = stamp;
    auto& out = line["data"] = nlohmann::ordered_json::object();
    // Visiting the variant stores the value by its held type instead of as text.
    for (auto& entry : data) std::visit([&](auto& v) { out[entry.first] = v; }, entry.second);

    // Held across opening and writing, so events from several threads do not mix within a line.
    std::lock_guard lock(mutex_);
    std::ofstream file(file_, std::ios::app);
    if (!file) {
        Log::Error("usage statistics: cannot append to " + file_.string());
        return;
    }
    file << line.dump() << '\n';
}

}  // namespace pb
