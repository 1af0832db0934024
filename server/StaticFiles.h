// The web version's page, served by pushball-server (--web DIR, the folder the browser build
// stages: build-web/page). Every file of the folder is read once at start and held with its
// type, its ETag and, when it shrinks by it, a gzip copy for clients that take one. A name that
// carries the digest of its contents (pushball.<16 hex digits>.wasm) never changes, so browsers
// may keep it for a year without asking; any other file is asked for again each time and
// answered 304 while it is unchanged. "/" and every "/level/<checksum>" are the page itself
// (index.html), whose script opens that level in the game.
//
// Only the files found in the folder at start are ever served, by exact path: a request cannot
// name anything else on the machine, whatever its dots and slashes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/HttpAnswer.h"
#include "server/HttpRequest.h"

namespace pb::server {

class StaticFiles {
public:
    // Reads the folder; throws std::runtime_error when it has no index.html.
    explicit StaticFiles(const std::filesystem::path& folder);

    // The answer to a GET or HEAD of one of the files (or of the page); none for any other
    // request, which is the API's.
    std::optional<HttpAnswer> Answer(const HttpRequest& request) const;

    size_t FileCount() const { return files_.size(); }

    static std::string ContentTypeOf(std::string_view name);
    // "pushball.0123456789abcdef.wasm": a name with the digest of its contents in it.
    static bool IsDigestName(std::string_view name);
    // Whether an Accept-Encoding header value takes gzip.
    static bool AcceptsGzip(std::string_view acceptEncoding);

    static constexpr const char* PAGE = "/index.html";
    static constexpr const char* KEEP_FOR_GOOD = "public, max-age=31536000, immutable";
    static constexpr const char* ASK_EACH_TIME = "no-cache";

private:
    struct Representation {
        HttpAnswer full;
        HttpAnswer notModified;
        std::string etag;
    };
    struct File {
        Representation plain;
        std::optional<Representation> gzipped;
    };
    std::unordered_map<std::string, File> files_;  // by request path: "/index.html"
};

}  // namespace pb::server
