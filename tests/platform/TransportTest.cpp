// The game's one HTTP transport against a real local HTTP server, through both clients that use
// it, the web client and the cloud connection: only http and https, redirects only where asked
// for and never off the web, and no answer above the size cap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/Files.h"
#include "platform/cloud/CloudConnection.h"
#include "platform/curl/CurlTransport.h"
#include "platform/curl/CurlWebClient.h"
#include "tests/support/LocalHttpServer.h"

namespace pb {
namespace {

// Each test gets its own running server and a file on disk that no request may deliver. The routes
// cover an answer of exactly the cap, one a byte above it, a redirect to the file and an ordinary
// redirect.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps the files of test processes running at the same time apart.
        secret = std::filesystem::temp_directory_path() / ("pushball-transport-" + std::to_string(::getpid()));
        ASSERT_TRUE(Files::WriteFileAtomically(secret, "not for the web"));
        http.routes.Get("/capped", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(http::MAXIMUM_ANSWER_BYTES, 'c'), "text/plain");
        });
        http.routes.Get("/too-large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(http::MAXIMUM_ANSWER_BYTES + 1, 'x'), "text/plain");
        });
        http.routes.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file://" + secret.string());
        });
        http.routes.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here"); });
        http.routes.Get("/here", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("ETag", "\"7\"");
            res.set_content("here", "text/plain");
        });
        // The routes are registered before the server starts, so no request can arrive ahead of
        // its handler.
        ASSERT_GT(http.Start(), 0);
    }
    // GoogleTest calls this even when an assertion in SetUp failed, so it must cope with a server
    // that did not start; removing a file that is not there is no error.
    void TearDown() override {
        http.Stop();
        std::filesystem::remove(secret);
    }
    std::string Base() const { return http.Base(); }

    // One call on the cloud client's worker, waited for.
    struct Waited {
        // The reply is written by the coroutine and read by the test's thread, both under this
        // mutex. The optional stays empty until the answer is there, so a reply that arrives
        // before the wait begins is not missed.
        std::mutex m;
        std::condition_variable cv;
        std::optional<HttpReply> reply;
    };
    // The path is taken by value because the coroutine's frame must own it across the suspension.
    // The connection and the waiting place are references and have to outlive the call.
    static CloudTask Get(CloudConnection& connection, std::string path, Waited& waited) {
        HttpCall call("GET", path);
        HttpReply reply = co_await connection.Send(call);
        // The lock is still held while notifying, so the waiting thread cannot wake, return and
        // destroy the condition variable in the middle of the call.
        std::lock_guard lock(waited.m);
        waited.reply = std::move(reply);
        waited.cv.notify_one();
    }
    HttpReply CloudGet(const std::string& baseUrl, const std::string& path) {
        CloudConnection connection(baseUrl, std::make_shared<curl::WorkerTransport>());
        Waited waited;
        // Capturing by reference works because this function does not return before the reply has
        // arrived.
        connection.Enqueue([&](bool) { return Get(connection, path, waited); });
        std::unique_lock lock(waited.m);
        waited.cv.wait(lock, [&] { return waited.reply.has_value(); });
        return *waited.reply;
    }

    std::filesystem::path secret;
    test::LocalHttpServer http;
};

TEST_F(TransportTest, OnlyTheWebIsReachedWhateverTheAddressSays) {
    const std::string file = "file://" + secret.string();
    http::Request request;
    request.url = file;
    // The bare transport is tried first, so the refusal does not depend on either client checking
    // the address.
    http::Answer answer = curl::Send(request);
    EXPECT_NE(answer.error, "");
    EXPECT_EQ(answer.body, "");

    CurlWebClient web;
    WebResult fromWeb = web.GetBlocking(file, 5);
    EXPECT_NE(fromWeb.error, "");
    EXPECT_EQ(fromWeb.body, "");
    // The cloud client takes a server and a path apart, so the file's directory stands as the
    // server and its name as the path.
    HttpReply fromCloud = CloudGet("file://" + secret.parent_path().string(), "/" + secret.filename().string());
    EXPECT_NE(fromCloud.error, "");
    EXPECT_EQ(fromCloud.body, "");

    // Nor through a redirect, even for a request that follows them.
    WebResult redirected = web.GetBlocking(Base() + "/to-file", 5);
    EXPECT_NE(redirected.error, "");
    // The body need not be empty here, as the redirect may carry one of its own; it must only be
    // free of the file's text.
    EXPECT_EQ(redirected.body.find("not for the web"), std::string::npos);
}

TEST_F(TransportTest, RedirectsAreFollowedOnlyWhenAskedFor) {
    http::Request request;
    request.url = Base() + "/moved";
    // followRedirects is left at its default, so the 302 itself is the answer and not an error.
    http::Answer stays = curl::Send(request);
    EXPECT_EQ(stays.error, "");
    EXPECT_EQ(stays.status, 302);
    request.followRedirects = true;
    http::Answer follows = curl::Send(request);
    EXPECT_EQ(follows.error, "");
    EXPECT_EQ(follows.status, 200);
    EXPECT_EQ(follows.body, "here");
    // The tag keeps its quotation marks and comes from the final answer, since the redirect sets
    // none.
    EXPECT_EQ(follows.etag, "\"7\"");

    // The web client follows them; the cloud client does not.
    CurlWebClient web;
    EXPECT_EQ(web.GetBlocking(Base() + "/moved", 5).body, "here");
    EXPECT_EQ(CloudGet(Base(), "/moved").status, 302);
}

TEST_F(TransportTest, AnswersAboveTheCapAreRefusedByBothClients) {
    CurlWebClient web;
    WebResult capped = web.GetBlocking(Base() + "/capped", 30);
    EXPECT_EQ(capped.error, "");
    // The cap is inclusive: an answer of exactly that many bytes arrives whole.
    EXPECT_EQ(capped.body.size(), http::MAXIMUM_ANSWER_BYTES);

    WebResult large = web.GetBlocking(Base() + "/too-large", 30);
    // The error names the cap in bytes, and what had already arrived is dropped instead of being
    // handed over cut short.
    EXPECT_NE(large.error.find(std::to_string(http::MAXIMUM_ANSWER_BYTES)), std::string::npos) << large.error;
    EXPECT_EQ(large.body, "");
    HttpReply fromCloud = CloudGet(Base(), "/too-large");
    EXPECT_NE(fromCloud.error.find(std::to_string(http::MAXIMUM_ANSWER_BYTES)), std::string::npos) << fromCloud.error;
    EXPECT_EQ(fromCloud.body, "");
    // Ok must be false even though the server itself answered with a success status.
    EXPECT_FALSE(fromCloud.Ok());
}

}  // namespace
}  // namespace pb
