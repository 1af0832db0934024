// The preference store on SQLite: one database file in the private data folder.
//
// Writes gather in one open transaction that Flush commits, so a flush is atomic and durable
// and a crash between flushes rolls back to the last one. A damaged file is moved aside (kept
// for a look later), a fresh store takes its place, and one error line says so. A file that is
// there but cannot be read now is reported and left alone, and the store lives in memory for
// the run, as it does when no file can be made at all: readers still get their defaults.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pb {

class Files;

class SqlitePreferenceStore : public PreferenceStore {
public:
    // The store's file name inside the private data folder.
    static constexpr const char* FILE_NAME = "preferences.sqlite";

    explicit SqlitePreferenceStore(std::filesystem::path file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::string> FindString(const std::string& key) override;
    std::optional<int> FindInt(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Flush() override;

    const std::filesystem::path& File() const { return file_; }
    // True when the store fell back to memory because no file could be used.
    bool InMemory() const { return inMemory_; }

private:
    enum Query { Select, Upsert, Delete, QueryCount };
    enum class Opened { Ok, Damaged, Unreadable };
    Opened OpenFile();
    void OpenInMemory();
    bool Run(const char* sql);
    // The query's statement, prepared once and reset for this use; null when unavailable.
    sqlite3_stmt* Prepared(Query query);
    void BeginIfNeeded();
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* prepared_[QueryCount] = {};
    bool inMemory_ = false;
    bool inTransaction_ = false;
};

// Opens the store in the data folder of `files` and installs it as Platform().preferences. The
// caller keeps the store alive while the game runs (and takes it out of Platform() after).
std::unique_ptr<SqlitePreferenceStore> InstallPreferenceStore(const Files& files);

}  // namespace pb
