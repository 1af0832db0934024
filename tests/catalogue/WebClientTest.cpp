// The libcurl web client against a real local HTTP server: the answer of an asynchronous GET
// reaches the polling side whole, and a blocking GET gives up at its timeout.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/curl/CurlWebClient.h"
#include "tests/support/LocalHttpServer.h"

namespace pb {
namespace {

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        http.routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'h'), "text/plain");
        });
        http.routes.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        http.routes.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 410;
            res.set_content("gone", "text/plain");
        });
        ASSERT_GT(http.Start(), 0);
    }
    std::string Url(const char* path) const { return http.Url(path); }

    test::LocalHttpServer http;
};

TEST_F(WebClientTest, AsynchronousGetCompletesWithTheWholeAnswer) {
    CurlWebClient web;
    auto ok = web.Get(Url("/hello"));
    auto gone = web.Get(Url("/gone"));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!ok->IsDone() || !gone->IsDone()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(ok->IsDone());
    EXPECT_EQ(ok->Result().error, "");
    EXPECT_EQ(ok->Result().status, 200);
    EXPECT_EQ(ok->Result().body, std::string(200000, 'h'));
    ASSERT_TRUE(gone->IsDone());
    EXPECT_EQ(gone->Result().error, "HTTP 410");
    EXPECT_EQ(gone->Result().status, 410);
}

TEST_F(WebClientTest, BlockingGetAnswersOrTimesOut) {
    CurlWebClient web;
    WebResult hello = web.GetBlocking(Url("/hello"), 5);
    EXPECT_EQ(hello.error, "");
    EXPECT_EQ(hello.body.size(), 200000u);
    WebResult late = web.GetBlocking(Url("/late"), 0.3);
    EXPECT_EQ(late.error, "Timeout was reached");
    EXPECT_EQ(late.status, 0);
}

TEST_F(WebClientTest, DestroyingTheClientCancelsWhatIsRunning) {
    std::shared_ptr<WebRequest> request;
    {
        CurlWebClient web;
        request = web.Get(Url("/late"));
    }  // waits for its worker, which gives up instead of waiting for the late answer
    ASSERT_TRUE(request->IsDone());
    EXPECT_NE(request->Result().error, "");
    EXPECT_EQ(request->Result().body, "");
}

}  // namespace
}  // namespace pb
