/*
 * Loads a folder into memory at start and answers GET and HEAD requests from it. The constructor
 * builds the complete answers for each file, 200 and 304, plain and perhaps gzipped, so Answer
 * only picks one: it finds the file by path, chooses the encoding, then compares ETags. The map
 * isn't changed after construction, so a file edited on disk shows up only after a restart.
 */
#include "server/StaticFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "level/LevelLink.h"
#include "platform/Crypto.h"
#include "platform/Files.h"

namespace pb::server {

namespace {

// gzip at the highest level: the files are packed once, when the server starts.
std::optional<std::string> Gzip(const std::string& data) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can complete the
    // whole stream.
    std::string packed(deflateBound(&stream, uLong(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return packed;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Through unsigned char, because tolower is undefined for negative values other than EOF.
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string StaticFiles::ContentTypeOf(std::string_view name) {
    auto dot = name.rfind('.');
    std::string ext = dot == std::string_view::npos ? "" : Lower(name.substr(dot + 1));
    if (ext == "html") return "text/html; charset=utf-8";
    if (ext == "js") return "text/javascript; charset=utf-8";
    if (ext == "wasm") return "application/wasm";
    if (ext == "webmanifest") return "application/manifest+json";
    if (ext == "json") return "application/json";
    if (ext == "css") return "text/css; charset=utf-8";
    if (ext == "png") return "image/png";
    if (ext == "svg") return "image/svg+xml";
    if (ext == "ico") return "image/x-icon";
    if (ext == "txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

bool StaticFiles::IsDigestName(std::string_view name) {
    auto slash = name.rfind('/');
    // Only the last path segment counts, so dots in folder names don't matter.
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    auto last = name.rfind('.');
    // A leading dot as the only one is refused here, which also keeps last - 1 from wrapping below
    // zero.
    if (last == std::string_view::npos || last == 0) return false;
    auto first = name.rfind('.', last - 1);
    if (first == std::string_view::npos) return false;
    // The part between the last two dots: in "pushball.0123456789abcdef.wasm" they stand at 8 and
    // 25, which leaves 16 characters. "index.html" has one dot and was turned away above.
    std::string_view digest = name.substr(first + 1, last - first - 1);
    return digest.size() == 16 &&
           std::all_of(digest.begin(), digest.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool StaticFiles::AcceptsGzip(std::string_view acceptEncoding) {
    std::string value = Lower(acceptEncoding);
    std::string_view rest = value;
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        auto semicolon = item.find(';');
        std::string_view coding = item.substr(0, semicolon);
        while (!coding.empty() && coding.front() == ' ') coding.remove_prefix(1);
        while (!coding.empty() && coding.back() == ' ') coding.remove_suffix(1);
        // The first item naming gzip or the wildcard decides; other codings are passed over.
        if (coding != "gzip" && coding != "*") continue;
        // "gzip;q=0" refuses it.
        std::string_view parameters = semicolon == std::string_view::npos ? "" : item.substr(semicolon + 1);
        auto q = parameters.find("q=");
        if (q == std::string_view::npos) return true;
        std::string_view weight = parameters.substr(q + 2);
        // A weight is zero when it starts with 0 and has no digit from 1 to 9: "0" and "0.000"
        // refuse, "0.5" accepts.
        return !(weight.substr(0, 1) == "0" && weight.find_first_of("123456789") == std::string_view::npos);
    }
    return false;
}

StaticFiles::StaticFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing; the
    // check for PAGE below then reports it.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // The key has the form of a request path: a leading slash, and forward slashes on any
        // platform.
        std::string path = "/" + fs::relative(it->path(), folder, error).generic_string();
        auto contents = Files::ReadFile(it->path());
        if (error || !contents) continue;
        std::string type = ContentTypeOf(path);
        std::string caching = std::string("Cache-Control: ") + (IsDigestName(path) ? KEEP_FOR_GOOD : ASK_EACH_TIME) +
                              "\r\nVary: Accept-Encoding\r\nX-Content-Type-Options: nosniff\r\n";
        if (type.rfind("text/html", 0) == 0)
            // The page runs its own script and WebAssembly and speaks to this server only.
            caching += "Content-Security-Policy: default-src 'self'; script-src 'self' 'unsafe-inline' "
                       "'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
                       "frame-ancestors 'none'\r\n";
        // Builds the 200 and the 304 from the same headers and ETag, so both state the same
        // caching rules.
        auto represent = [&](std::string body, const std::string& etag, const std::string& encoding) {
            std::string headers = caching + encoding;
            Representation r;
            r.etag = etag;
            r.notModified = HttpAnswer::Make(304, "", "", etag, headers);
            r.full = HttpAnswer::Make(200, type, std::move(body), etag, headers);
            return r;
        };
        // Taken before the contents are moved into the plain answer below.
        std::string digest = crypto::Md5Hex(*contents);
        File file;
        // The copy is kept only if it saves over a tenth: 1000 bytes must pack to 899 or fewer.
        // Its ETag differs from the plain one, as the bytes sent differ.
        if (auto packed = Gzip(*contents); packed && packed->size() < contents->size() * 9 / 10)
            file.gzipped = represent(std::move(*packed), "\"" + digest + "-gzip\"", "Content-Encoding: gzip\r\n");
        file.plain = represent(std::move(*contents), "\"" + digest + "\"", "");
        files_.emplace(std::move(path), std::move(file));
    }
    if (!files_.count(PAGE))
        throw std::runtime_error("no " + std::string(PAGE + 1) + " in " + folder.string() +
                                 " (build the web version: cmake --preset web && cmake --build --preset web)");
}

std::optional<HttpAnswer> StaticFiles::Answer(const HttpRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD") return std::nullopt;
    std::string_view path = request.target;
    // The query plays no part in the lookup. The path isn't percent-decoded either, so an escaped
    // name doesn't match its file.
    path = path.substr(0, path.find('?'));
    // Level paths have no file of their own and get the page.
    if (path == "/" || ChecksumOfLevelPath(path)) path = PAGE;
    auto found = files_.find(std::string(path));
    if (found == files_.end()) return std::nullopt;
    const File& file = found->second;
    const std::string* accept = request.Header("accept-encoding");
    const Representation& chosen = file.gzipped && accept && AcceptsGzip(*accept) ? *file.gzipped : file.plain;
    // Compared with the chosen encoding's tag, so the tag of the plain form doesn't match the
    // gzipped one. HEAD can get a 304 too.
    if (const std::string* tags = request.Header("if-none-match"); tags && IfNoneMatchHits(*tags, chosen.etag))
        return chosen.notModified;
    if (request.method == "GET") return chosen.full;
    HttpAnswer head = chosen.full;  // its Content-Length is the body's, which HEAD does not send
    // Only this copy loses its body; the stored answer keeps its own for the next GET.
    head.body = nullptr;
    return head;
}

}  // namespace pb::server
