// pushball-tool catalogue SUBCOMMAND: the level catalogue's feed and its enciphered forms.
//
//   catalogue encrypt FILE [--output OUT]   the Base64 cipher text of FILE, as in "Levels"
//   catalogue decrypt FILE                  the plain text of an enciphered catalogue
//   catalogue parse [--json] FILE           the feed stamp and every record, read as the game does
//   catalogue report [FILE]                 every level solved: mechanics, par, states explored;
//                                           FILE plain or enciphered, else the shipped "Levels"
//
// The key is the build's own, from settings.ini in the resources ($PUSHBALL_RESOURCES, else
// share/pushball beside the program); it is never printed.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "platform/Cipher.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "tools/Command.h"
#include "tools/design/CatalogueReport.h"

namespace {

using pb::tool::Args;
using pb::tool::Fail;

constexpr const char* USAGE =
    "catalogue encrypt FILE [--output OUT] | decrypt FILE | parse [--json] FILE | report [FILE]";

// Puts the build settings in Platform() for as long as a subcommand runs.
class BuildSettings {
public:
    // An empty PUSHBALL_RESOURCES counts as unset. The cipher calls take only the text, so an
    // object of this class has to be made before them and stay alive until they are done.
    BuildSettings() : saved_(pb::Platform().settings) {
        const char* env = std::getenv("PUSHBALL_RESOURCES");
        std::filesystem::path folder = env && *env ? std::filesystem::path(env)
                                                   : pb::Files::ProgramFolder() / ".." / "share" / "pushball";
        folder_ = folder;
        settings_ = pb::Settings::Load(folder / "settings.ini");
        // Platform() gets a bare pointer to this object's own member, so the object must stay in
        // place for its whole life; a copy would not be the one pointed at.
        pb::Platform().settings = &settings_;
    }
    // Restoring here covers each return path of a subcommand, the failing ones included.
    ~BuildSettings() { pb::Platform().settings = saved_; }
    // Tests just the length, 32 characters, not what they are. The subcommands ask this before
    // they encipher or decipher, so that an unusable key gives its own message.
    bool HasKey() const { return settings_.Get("cipher_key").size() == 32; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    // Whatever Platform() held before, not owned here and put back by the destructor.
    pb::Settings* saved_;
    pb::Settings settings_;
};

// FILE and --output may come in either order, and a repeated --output replaces the earlier one.
// The input is read before the settings, so an unreadable FILE is reported ahead of a missing key.
int Encrypt(const Args& args) {
    std::string input, output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--output" && i + 1 < args.size()) output = args[++i];
        else if (input.empty()) input = args[i];
        else return Fail(std::string("usage: pushball-tool ") + USAGE);
    }
    if (input.empty()) return Fail("usage: pushball-tool catalogue encrypt FILE [--output OUT]");
    std::string text;
    if (!pb::tool::ReadInput(input, text)) return 2;
    BuildSettings settings;
    if (!settings.HasKey()) return Fail("no usable cipher_key in the build's settings.ini");
    std::string cipher = pb::Cipher::Encrypt(text);
    // The cipher text goes out with no newline added, so redirecting stdout gives the same content
    // as --output.
    if (output.empty()) {
        std::fwrite(cipher.data(), 1, cipher.size(), stdout);
        return 0;
    }
    if (!pb::Files::WriteFileAtomically(output, cipher)) return Fail("cannot write " + output);
    return 0;
}

// The deciphered text is tested before anything is written, so a refused FILE leaves stdout empty.
// The two failures have separate messages: one for an unusable key in the settings, one for a text
// that key does not open.
int Decrypt(const Args& args) {
    if (args.size() != 1) return Fail("usage: pushball-tool catalogue decrypt FILE");
    std::string text;
    if (!pb::tool::ReadInput(args[0], text)) return 2;
    BuildSettings settings;
    if (!settings.HasKey()) return Fail("no usable cipher_key in the build's settings.ini");
    auto plain = pb::Cipher::Decrypt(text);
    if (!plain) return Fail(args[0] + " is not a catalogue enciphered with this build's key");
    // Writing by length rather than as a C string keeps the text whole even if it holds a zero
    // byte.
    std::fwrite(plain->data(), 1, plain->size(), stdout);
    return 0;
}

// Records are numbered from 0, like the index in the JSON form, whereas the report counts from 1:
// record [4] here is row 5 there.
void PrintText(const std::string& stamp, const std::vector<pb::LevelInfo>& records) {
    std::printf("stamp: %s\nrecords: %zu\n", stamp.c_str(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        std::printf("\n[%zu] %s\n  owner: %s\n  moves: %d\n  time: %s\n  checksum: %s\n  grid:\n%s\n", i,
                    r.title.c_str(), r.ownerName.c_str(), r.moves, r.timeCreated.c_str(), r.checksum.c_str(),
                    r.dataAsString.c_str());
    }
}

void PrintJson(const std::string& stamp, const std::vector<pb::LevelInfo>& records) {
    // The ordered type keeps keys in the order they are added; the plain json type would sort them
    // by name.
    nlohmann::ordered_json out;
    out["stamp"] = stamp;
    out["records"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        out["records"].push_back({{"index", i},
                                  {"title", r.title},
                                  {"owner", r.ownerName},
                                  {"moves", r.moves},
                                  {"time", r.timeCreated},
                                  {"checksum", r.checksum},
                                  {"grid", r.dataAsString}});
    }
    std::printf("%s\n", out.dump(2).c_str());
}

// Takes a plain feed only and never deciphers, so it needs no build settings. The --json flag may
// stand before or after FILE, and a second file name is a usage error.
int Parse(const Args& args) {
    bool json = false;
    std::string input;
    for (const auto& arg : args) {
        if (arg == "--json") json = true;
        else if (input.empty()) input = arg;
        else return Fail("usage: pushball-tool catalogue parse [--json] FILE");
    }
    if (input.empty()) return Fail("usage: pushball-tool catalogue parse [--json] FILE");
    std::string text;
    if (!pb::tool::ReadInput(input, text)) return 2;
    // Declared outside the try so that the error message can say how many records were read before
    // the failure. Printing waits until the whole feed has been read.
    std::vector<pb::LevelInfo> records;
    std::string stamp;
    try {
        stamp = pb::LevelFeedReader::Read(text, records);
    } catch (const std::exception& error) {
        return Fail(input + ": not a catalogue feed after " + std::to_string(records.size()) +
                    " records: " + error.what());
    }
    if (json) PrintJson(stamp, records);
    else PrintText(stamp, records);
    return 0;
}

// The settings come first because the shipped catalogue is looked up in their folder. The key is
// checked only once the text turns out to need it, so a plain feed can be reported without one.
int Report(const Args& args) {
    if (args.size() > 1) return Fail("usage: pushball-tool catalogue report [FILE]");
    BuildSettings settings;
    std::string text, name;
    if (args.empty()) {
        name = "the shipped catalogue";
        auto shipped = pb::Files::ReadFile(settings.Folder() / "Levels");
        if (!shipped) return Fail("no shipped catalogue \"Levels\" in " + settings.Folder().string());
        text = *shipped;
    } else {
        name = args[0];
        if (!pb::tool::ReadInput(args[0], text)) return 2;
    }
    // A feed is XML; anything else is taken for the enciphered form.
    size_t first = text.find_first_not_of(" \t\r\n");
    // The npos test must come first, as blank text has no character to look at; such text goes the
    // enciphered way. Base64 has no '<' among its characters, so cipher text cannot pass for a
    // feed.
    if (first == std::string::npos || text[first] != '<') {
        if (!settings.HasKey()) return Fail("no usable cipher_key in the build's settings.ini");
        auto plain = pb::Cipher::Decrypt(text);
        if (!plain) return Fail(name + " is neither a feed nor a catalogue enciphered with this build's key");
        text = *plain;
    }
    std::vector<pb::LevelInfo> records;
    try {
        // The stamp that Read returns is not needed for the report.
        pb::LevelFeedReader::Read(text, records);
    } catch (const std::exception& error) {
        return Fail(name + ": not a catalogue feed after " + std::to_string(records.size()) + " records: " +
                    error.what());
    }
    std::vector<pb::design::CatalogueLevel> levels;
    // The feed's move count becomes the stored par that the report compares with the solver's
    // minimum.
    for (const auto& r : records) levels.push_back({r.title, r.data, r.moves});
    // The count of wrong pars is dropped, so the exit status is 0 even when some differ; the
    // totals line shows them.
    pb::design::PrintCatalogueReport(levels, stdout);
    return 0;
}

struct Subcommand {
    const char* name;
    pb::tool::CommandFn run;
};

// New subcommands go here.
const Subcommand kSubcommands[] = {
    {"encrypt", &Encrypt},
    {"decrypt", &Decrypt},
    {"parse", &Parse},
    {"report", &Report},
};

// Matches the first word exactly and passes on the rest, so a subcommand finds its own first
// argument at args[0]. Its status is returned unchanged; no word or an unknown one gives the full
// usage.
int Run(const Args& args) {
    if (!args.empty())
        for (const auto& sub : kSubcommands)
            if (args[0] == sub.name) return sub.run(Args(args.begin() + 1, args.end()));
    return Fail(std::string("usage: pushball-tool ") + USAGE);
}

const pb::tool::Registration reg{"catalogue", USAGE, &Run};

}  // namespace
