// Usage statistics kept on the device: one JSON object a line, appended to a file in the
// private data folder ("usage.jsonl"): {"event": NAME, "time": ISO-8601 UTC, "data": {...}}.
#pragma once

#include <filesystem>
#include <mutex>

#include "platform/UsageStatistics.h"

namespace pb {

class JsonLinesUsageStatistics : public UsageStatistics {
public:
    explicit JsonLinesUsageStatistics(std::filesystem::path file);
    void CustomEvent(const std::string& name, const UsageData& data = {}) override;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

}  // namespace pb
