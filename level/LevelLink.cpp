/*
 * Builds links to levels and reads the checksum back out of a link's path. Both directions share
 * LEVEL_LINK_PATH, so they stay in step. Links meant for sharing first pass a check of the
 * server's host.
 */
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
    // The checksum is appended as given, without a format check.
    return std::string(serverUrl) + std::string(LEVEL_LINK_PATH) + std::string(checksum);
}

namespace {

// The host of "scheme://host[:port][/...]", brackets of an IPv6 address kept.
std::string_view HostOf(std::string_view url) {
    size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find_first_of("/?#"));
    if (size_t at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
    // An IPv6 address contains colons itself, so it is cut at the bracket instead of at the port's
    // colon.
    if (!url.empty() && url.front() == '[') return url.substr(0, url.find(']') + 1);
    return url.substr(0, url.find(':'));
}

bool IsLoopback(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.substr(0, 4) != "127.") return false;
    for (char c : host)
        if (c != '.' && (c < '0' || c > '9')) return false;  // a name such as 127.0.0.1.example.org
    return true;
}

}  // namespace

std::string ShareableLevelLink(std::string_view serverUrl, std::string_view checksum) {
    if (serverUrl.empty() || IsLoopback(HostOf(serverUrl))) return "";
    return LevelLink(serverUrl, checksum);
}

std::optional<std::string> ChecksumOfLevelPath(std::string_view path) {
    if (path.substr(0, LEVEL_LINK_PATH.size()) != LEVEL_LINK_PATH) return std::nullopt;
    std::string_view rest = path.substr(LEVEL_LINK_PATH.size());
    // Just one slash is dropped; a second one fails the checksum test.
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (!IsLevelChecksum(rest)) return std::nullopt;
    return std::string(rest);
}

}  // namespace pb
