#include "level/LevelLink.h"

namespace pb {

bool IsLevelChecksum(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string LevelLink(std::string_view serverUrl, std::string_view checksum) {
    while (!serverUrl.empty() && serverUrl.back() == '/') serverUrl.remove_suffix(1);
    return std::string(serverUrl) + std::string(LEVEL_LINK_PATH) + std::string(checksum);
}

std::optional<std::string> ChecksumOfLevelPath(std::string_view path) {
    if (path.substr(0, LEVEL_LINK_PATH.size()) != LEVEL_LINK_PATH) return std::nullopt;
    std::string_view rest = path.substr(LEVEL_LINK_PATH.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (!IsLevelChecksum(rest)) return std::nullopt;
    return std::string(rest);
}

}  // namespace pb
