// Usage statistics: named events with optional data.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace pb {

using UsageValue = std::variant<int, double, bool, std::string>;
using UsageData = std::map<std::string, UsageValue>;

class UsageStatistics {
public:
    virtual ~UsageStatistics() = default;
    virtual void CustomEvent(const std::string& name, const UsageData& data = {}) = 0;
};

}  // namespace pb
