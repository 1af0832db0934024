/*
 * Reads and writes whole files in two folders, one for the player's data and one for shipped
 * resources, which are only read. Names are resolved against a folder and passed to shared helpers
 * that work on full paths. Failed reads, writes and moves come back as nothing, false or an empty
 * path for the caller to handle.
 */
#include "platform/Files.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pb {

namespace fs = std::filesystem;

Files::Files(fs::path dataDir, fs::path resourceDir)
    : data_(dataDir.empty() ? DefaultDataFolder() : std::move(dataDir)),
      resources_(resourceDir.empty() ? ProgramFolder() / ".." / "share" / "pushball" : std::move(resourceDir)) {
    std::error_code ec;
    fs::create_directories(data_, ec);
}

fs::path Files::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pushball";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "pushball";
}

fs::path Files::ProgramFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

bool Files::DataExists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(DataPath(name), ec);
}

std::optional<std::string> Files::ReadData(const std::string& name) const { return ReadFile(DataPath(name)); }

bool Files::WriteData(const std::string& name, const std::string& contents) const {
    return WriteFileAtomically(DataPath(name), contents);
}

bool Files::DeleteData(const std::string& name) const {
    std::error_code ec;
    // Also false when there was no such file.
    return fs::remove(DataPath(name), ec);
}

bool Files::MoveData(const std::string& from, const std::string& to) const {
    std::error_code ec;
    // Replaces a file already at the target, so only the latest one moved there is kept.
    fs::rename(DataPath(from), DataPath(to), ec);
    return !ec;
}

std::optional<std::string> Files::ReadResource(const std::string& name) const { return ReadFile(ResourcePath(name)); }

std::optional<std::string> Files::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file yields an empty string; nothing is returned only when the file cannot be
    // opened.
    out << in.rdbuf();
    return out.str();
}

fs::path Files::MoveAside(const fs::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                     .count();
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return {};
    // SQLite finds these companion files by the database name plus the suffix, so they must follow
    // the rename: game.db-wal becomes game.db.damaged-1700000000-wal.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    return aside;
}

bool Files::WriteFileAtomically(const fs::path& path, const std::string& contents) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Placed beside the target so the rename stays within one file system; the process id keeps
    // two running games off each other's temporary file.
    fs::path temp = path;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(contents.data(), std::streamsize(contents.size()));
        // Flushing brings a write error such as a full disk to light here, before the rename can
        // replace the good file.
        out.flush();
        if (!out) return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace pb
