// pushball-server serving the web version's page (--web): over a real connection, each file with
// its type and caching, gzip for clients that take it, 304 for a kept copy, HEAD without the
// body, the page at "/" and at every /level/<checksum>, and nothing outside the folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <random>

#include "platform/Files.h"
#include "server/StaticFiles.h"
#include "tests/server/RawClient.h"
#include "tests/server/TestServer.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// Unpacks in a single call: 15 is the largest window and the added 16 makes zlib accept only a
// gzip wrapper. Z_STREAM_END comes back only when the whole stream fitted into the 1 MiB buffer,
// and the largest body here is 50011 bytes. Any other result gives a text that equals none of the
// bodies.
std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    std::string plain(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(plain.data());
    stream.avail_out = uInt(plain.size());
    int result = inflate(&stream, Z_FINISH);
    plain.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? plain : "(not gzip)";
}

// Finds a header by its exact spelling, letter case included, and gives an empty string when it is
// absent. The 4 skips the line break before the name and the colon and space after it, so the
// value of "ETag" starts 8 characters past the match.
std::string Header(const RawResponse& response, const std::string& name) {
    auto at = response.head.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    at += name.size() + 4;
    return response.head.substr(at, response.head.find("\r\n", at) - at);
}

// Each test gets a page folder with an index, a wasm file whose name carries a digest and a png
// one folder down, plus a server on that folder. secret.txt lies beside the page folder, one step
// up, so a target that escapes the folder would reach a real file.
class StaticFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pushball-static-" + std::to_string(::getpid()));
        page = root / "page";
        fs::create_directories(page / "more");
        index = "<!doctype html><title>pushball</title>" + std::string(2000, ' ') + "<canvas></canvas>";
        wasm = std::string(50000, '\x01') + "the program";
        // The fixed seed gives the same 4000 bytes on every run. Random bytes do not shrink under
        // gzip, which the png case relies on, while the long runs in index and wasm shrink well.
        std::minstd_rand random(7);
        for (int i = 0; i < 4000; ++i) png += char(random());
        ASSERT_TRUE(Files::WriteFileAtomically(page / "index.html", index));
        ASSERT_TRUE(Files::WriteFileAtomically(page / "pushball.0123456789abcdef.wasm", wasm));
        ASSERT_TRUE(Files::WriteFileAtomically(page / "more" / "icon.png", png));
        ASSERT_TRUE(Files::WriteFileAtomically(root / "secret.txt", "not for the web"));
        TestServerOptions options;
        options.webFolder = page.string();
        server = std::make_unique<TestServer>("sqlite", options);
    }
    void TearDown() override {
        // The server stops before its folder is deleted.
        server.reset();
        fs::remove_all(root);
    }
    // Sends one request on a new connection and returns the answer. The expectations here do not
    // end the test, so a missing answer becomes an empty response with status 0, which then fails
    // the caller's status check.
    RawResponse Ask(const std::string& method, const std::string& target, const std::string& headers = "") {
        RawClient client(server->Port());
        EXPECT_TRUE(client.Send(method + " " + target + " HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n"));
        auto response = client.Read(std::chrono::seconds(10), method != "HEAD");
        EXPECT_TRUE(response) << target;
        // Nothing follows a HEAD's head: the next answer on the connection comes clean.
        if (method == "HEAD") {
            EXPECT_TRUE(client.Send("GET /v1/probe HTTP/1.1\r\nHost: test\r\n\r\n"));
            auto next = client.Read();
            EXPECT_TRUE(next && next->status == 200) << "after HEAD " << target;
        }
        return response.value_or(RawResponse{});
    }

    fs::path root, page;
    std::string index, wasm, png;
    std::unique_ptr<TestServer> server;
};

TEST_F(StaticFilesTest, EachFileComesWithItsTypeAndCaching) {
    struct Case {
        std::string target, type, caching, body;
    };
    // Both /level targets must give the index page, with a trailing slash and a query too. Only
    // the name with a digest may be kept for 31536000 seconds, which is 365 days; the others must
    // be checked with the server again.
    const Case cases[] = {
        {"/", "text/html; charset=utf-8", "no-cache", index},
        {"/index.html", "text/html; charset=utf-8", "no-cache", index},
        {"/level/0123456789abcdef0123456789abcdef", "text/html; charset=utf-8", "no-cache", index},
        {"/level/0123456789abcdef0123456789abcdef/?from=chat", "text/html; charset=utf-8", "no-cache", index},
        {"/pushball.0123456789abcdef.wasm", "application/wasm", "public, max-age=31536000, immutable", wasm},
        {"/more/icon.png", "image/png", "no-cache", png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        RawResponse plain = Ask("GET", c.target);
        EXPECT_EQ(plain.status, 200);
        EXPECT_EQ(Header(plain, "Content-Type"), c.type);
        EXPECT_EQ(Header(plain, "Cache-Control"), c.caching);
        EXPECT_EQ(Header(plain, "Content-Encoding"), "");
        EXPECT_EQ(plain.body, c.body);
        // Compressed for a client that takes it, unless that would not make it smaller.
        RawResponse packed = Ask("GET", c.target, "Accept-Encoding: br, gzip\r\n");
        EXPECT_EQ(packed.status, 200);
        if (c.body == png) {
            EXPECT_EQ(Header(packed, "Content-Encoding"), "");
            EXPECT_EQ(packed.body, png);
        } else {
            EXPECT_EQ(Header(packed, "Content-Encoding"), "gzip");
            // The 2055 bytes of the index must pack into fewer than 513, and the 50011 of the wasm
            // into fewer than 12502.
            EXPECT_LT(packed.body.size(), c.body.size() / 4);
            EXPECT_EQ(Gunzip(packed.body), c.body);
        }
        // Expected on the png as well, though it came unpacked.
        EXPECT_EQ(Header(packed, "Vary"), "Accept-Encoding");
        // A copy the client kept is still good.
        RawResponse kept = Ask("GET", c.target, "Accept-Encoding: gzip\r\nIf-None-Match: " + Header(packed, "ETag") + "\r\n");
        // The tag came from the packed answer and is sent back with gzip accepted again, so both
        // requests ask for the same form of the file.
        EXPECT_EQ(kept.status, 304);
        EXPECT_EQ(kept.body, "");
        EXPECT_EQ(Header(kept, "Cache-Control"), c.caching);
        // HEAD: the same head, no body.
        RawResponse head = Ask("HEAD", c.target);
        EXPECT_EQ(head.status, 200);
        // This HEAD names no encoding, so the length is that of the plain file.
        EXPECT_EQ(Header(head, "Content-Length"), std::to_string(c.body.size()));
        EXPECT_EQ(head.body, "");
    }
    EXPECT_NE(Header(Ask("GET", "/"), "Content-Security-Policy").find("default-src 'self'"), std::string::npos);
}

TEST_F(StaticFilesTest, NothingOutsideTheFolderIsServedAndTheApiStaysThere) {
    // Climbing out directly, from a subfolder and with percent-encoded dots; then the page
    // folder's own name, a level address without a checksum, and a folder in place of a file.
    for (const std::string target : {"/../secret.txt", "/more/../../secret.txt", "/%2e%2e/secret.txt", "/page/index.html",
                                     "/level/not-a-checksum", "/more", "/more/"}) {
        SCOPED_TRACE(target);
        RawResponse response = Ask("GET", target);
        EXPECT_EQ(response.status, 404);
        EXPECT_EQ(response.body.find("not for the web"), std::string::npos);
    }
    // Only reads: a write to the page is the API's, which refuses it.
    EXPECT_NE(Ask("POST", "/index.html", "Content-Length: 0\r\n").status, 200);
    // A folder served at "/" must not hide the API's own paths.
    EXPECT_EQ(Ask("GET", "/v1/probe").status, 200);
}

TEST_F(StaticFilesTest, AFolderWithoutThePageIsRefusedAtStart) {
    fs::remove(page / "index.html");
    // The fixture's server started while the page was still there, so only this new object meets
    // the missing index. The member called server does not get in the way, because a name before
    // :: is looked up only among namespaces and types.
    EXPECT_THROW(server::StaticFiles files(page), std::runtime_error);
}

// A digest here is 16 lowercase hex digits: the second name has 15 and the third has capitals, so
// neither counts. In Accept-Encoding a weight of zero is a refusal, however many decimals it is
// written with, and "*" covers gzip.
TEST(StaticFiles, NamesWithTheirDigestAndWhatGzipAnAcceptEncodingTakes) {
    EXPECT_TRUE(server::StaticFiles::IsDigestName("/pushball.0123456789abcdef.wasm"));
    EXPECT_FALSE(server::StaticFiles::IsDigestName("/pushball.0123456789abcde.wasm"));
    EXPECT_FALSE(server::StaticFiles::IsDigestName("/pushball.0123456789ABCDEF.wasm"));
    EXPECT_FALSE(server::StaticFiles::IsDigestName("/index.html"));
    const std::pair<const char*, bool> accepts[] = {
        {"gzip", true}, {"gzip, deflate, br", true}, {"br;q=1.0, gzip;q=0.5", true}, {"*", true},
        {"gzip;q=0", false}, {"gzip;q=0.000", false}, {"br", false}, {"identity", false}, {"", false},
    };
    for (auto [value, takes] : accepts) EXPECT_EQ(server::StaticFiles::AcceptsGzip(value), takes) << value;
}

}  // namespace
}  // namespace pb::test
