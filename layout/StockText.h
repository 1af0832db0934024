// How a booster's stock reads on its badge: "+" when there is none (a tap buys more), otherwise
// the count, never more than two digits.
#pragma once

#include <algorithm>
#include <string>

namespace pb::layout {

inline std::string StockText(int count) { return count == 0 ? "+" : std::to_string(std::clamp(count, 0, 99)); }

}  // namespace pb::layout
