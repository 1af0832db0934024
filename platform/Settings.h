// Settings supplied with the build: one "key = value" file in the resources ("settings.ini"),
// each value overridable on the command line with --set key=value. Values are never logged.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pb {

class Settings {
public:
    Settings() = default;
    // Lines "key = value"; '#' starts a comment; blank lines are skipped.
    static Settings Parse(const std::string& text);
    static Settings Load(const std::filesystem::path& file);

    std::string Get(const std::string& key, const std::string& fallback = "") const;
    std::optional<std::string> Find(const std::string& key) const;
    int GetInt(const std::string& key, int fallback) const;
    bool GetBool(const std::string& key, bool fallback) const;
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    // "key=value" as given to --set; false when there is no '='.
    bool Override(const std::string& assignment);

private:
    std::map<std::string, std::string> values_;
};

}  // namespace pb
