/*
 * Turns "key = value" text into a map of strings and reads entries back as text, whole numbers or
 * booleans. File lines and single assignments both go through Override, so they are trimmed alike
 * and a later value replaces an earlier one. What is absent or has the wrong form gives the
 * caller's fallback, not an error.
 */
#include "platform/Settings.h"

#include <sstream>

#include "platform/Files.h"

namespace pb {
namespace {

std::string Trim(const std::string& s) {
    // '\r' is in the set because getline leaves it at the end of lines from files with CRLF
    // endings.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

Settings Settings::Parse(const std::string& text) {
    Settings settings;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        // Only a '#' that opens the line makes a comment: "a = 1 # x" stores "1 # x".
        if (line.empty() || line[0] == '#') continue;
        settings.Override(line);
    }
    return settings;
}

Settings Settings::Load(const std::filesystem::path& file) {
    auto text = Files::ReadFile(file);
    return text ? Parse(*text) : Settings{};
}

std::optional<std::string> Settings::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    return Find(key).value_or(fallback);
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        int n = std::stoi(*v, &used);
        // stoi stops at the first character that does not fit: "12px" uses 2 of 4, so the fallback
        // is returned.
        return used == v->size() ? n : fallback;
    } catch (...) {
        // stoi throws when there is no number at all or it does not fit an int.
        return fallback;
    }
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1" || *v == "yes") return true;
    if (*v == "false" || *v == "0" || *v == "no") return false;
    return fallback;
}

bool Settings::Override(const std::string& assignment) {
    // The first '=' splits, so "link = a?b=c" keeps "a?b=c" as its value.
    auto eq = assignment.find('=');
    if (eq == std::string::npos) return false;
    auto key = Trim(assignment.substr(0, eq));
    if (key.empty()) return false;
    values_[key] = Trim(assignment.substr(eq + 1));
    return true;
}

}  // namespace pb
