// The community server on any bytes a connection may carry: read as the transport reads them,
// request after request, and answered through the cache, the API and a real SQLite store. Every
// answer is well formed, and none is a store failure (500 or 503): what the store cannot take
// is the client's fault and is answered as such.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "server/AccessTokens.h"
#include "server/CommunityServer.h"
#include "server/HttpAnswer.h"
#include "server/HttpRequestParser.h"
#include "server/LevelStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// One store and server for the whole run, with an account whose token the corpus uses
// ("Authorization: Bearer fuzztoken"), so that inputs reach the writes too.
struct World {
    World() {
        folder = std::filesystem::temp_directory_path() / ("pushball-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = pb::server::OpenLevelStore("sqlite:" + (folder / "community.sqlite").string());
        store->AddUser("fuzzuser", pb::server::AccessTokenHash("fuzztoken"));
        server = std::make_unique<pb::server::CommunityServer>(*store);
    }
    ~World() {
        server.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<pb::server::LevelStore> store;
    std::unique_ptr<pb::server::CommunityServer> server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::string_view wire(reinterpret_cast<const char*>(data), size);
    pb::server::HttpLimits limits;
    limits.maxBodyBytes = 16 * 1024;
    pb::server::HttpRequestParser parser(limits);
    // At most a few requests per input, as a pipelining client would send them.
    for (int n = 0; n < 8 && !wire.empty(); ++n) {
        auto step = parser.Parse(wire);
        if (step == pb::server::HttpRequestParser::Step::NeedMore) break;
        if (step == pb::server::HttpRequestParser::Step::Refused) {
            int status = parser.RefusalStatus();
            PUSHBALL_FUZZ_CHECK(status >= 400 && status < 600 && status != 500 && status != 503);
            break;
        }
        size_t used = parser.Consumed();
        PUSHBALL_FUZZ_CHECK(used > 0 && used <= wire.size());
        pb::server::HttpAnswer answer = world.server->Answer(std::move(parser.Request()));
        PUSHBALL_FUZZ_CHECK(answer.head && answer.head->rfind("HTTP/1.1 ", 0) == 0);
        PUSHBALL_FUZZ_CHECK(answer.status != 500 && answer.status != 503);
        wire.remove_prefix(used);
        parser.Reset();
    }
    return 0;
}
