// The key/value preference store: string and integer entries kept in the private data folder.
// Writes are visible to readers at once; Flush makes everything written so far permanent in one
// step, so a crash loses at most what was written since the last flush, never half of it.
// The store belongs to the main thread.
#pragma once

#include <optional>
#include <string>

namespace pb {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Nothing when the entry is missing or holds the other kind of value.
    virtual std::optional<std::string> FindString(const std::string& key) = 0;
    virtual std::optional<int> FindInt(const std::string& key) = 0;

    std::string GetString(const std::string& key, const std::string& fallback = "") {
        return FindString(key).value_or(fallback);
    }
    int GetInt(const std::string& key, int fallback = 0) { return FindInt(key).value_or(fallback); }

    // Setting an entry replaces whatever kind of value it held before.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;

    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far permanent, all at once.
    virtual void Flush() = 0;
};

}  // namespace pb
