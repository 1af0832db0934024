// A community level's link: the page of the server that serves the game in a browser, opened on
// that level ("https://levels.example.org/level/<checksum>"). pushball-server answers the path
// with the game's page, the page hands the checksum to the game (--shared-level), and the share
// actions give the link to whoever the player shares a level with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pb {

inline constexpr std::string_view LEVEL_LINK_PATH = "/level/";

// A level's checksum as the cloud store keys it: 32 lowercase hexadecimal digits.
bool IsLevelChecksum(std::string_view text);
// The link to the level on the server at `serverUrl` ("http://host:port", a trailing slash
// allowed).
std::string LevelLink(std::string_view serverUrl, std::string_view checksum);
// The link a share action hands out: LevelLink, or nothing when the server is none or is on
// loopback (the game's own embedded one), which no one the level goes to could reach.
std::string ShareableLevelLink(std::string_view serverUrl, std::string_view checksum);
// The checksum a link's path names ("/level/<checksum>", a trailing slash allowed); nothing for
// any other path.
std::optional<std::string> ChecksumOfLevelPath(std::string_view path);

}  // namespace pb
