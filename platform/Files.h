// Files: the private data folder and the packaged resources.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pb {

class Files {
public:
    // dataDir empty: $XDG_DATA_HOME/pushball, else ~/.local/share/pushball.
    // resourceDir empty: share/pushball beside the program.
    Files(std::filesystem::path dataDir, std::filesystem::path resourceDir);

    const std::filesystem::path& DataFolder() const { return data_; }
    const std::filesystem::path& ResourceFolder() const { return resources_; }

    std::filesystem::path DataPath(const std::string& name) const { return data_ / name; }
    bool DataExists(const std::string& name) const;
    std::optional<std::string> ReadData(const std::string& name) const;
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    bool WriteData(const std::string& name, const std::string& contents) const;
    bool DeleteData(const std::string& name) const;
    // Renames a file of the data folder, replacing what `to` names.
    bool MoveData(const std::string& from, const std::string& to) const;

    // A packaged resource by name (file name relative to the resource folder).
    std::optional<std::string> ReadResource(const std::string& name) const;
    std::filesystem::path ResourcePath(const std::string& name) const { return resources_ / name; }

    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    static bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents);
    // Keeps a file that cannot be used under "<name>.damaged-<seconds since 1970>" beside it
    // (with the SQLite "-wal" and "-shm" files of that name), so a fresh one can take its place
    // and the old one is still there for a look later. The new name; empty when it stayed.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
    static std::filesystem::path DefaultDataFolder();
    static std::filesystem::path ProgramFolder();

private:
    std::filesystem::path data_;
    std::filesystem::path resources_;
};

}  // namespace pb
