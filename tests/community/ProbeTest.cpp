// The connectivity probe against a real local HTTP server, through the game's web client.
#include <gtest/gtest.h>

#include "community/CommunityLevels.h"
#include "platform/Platform.h"
#include "platform/curl/CurlWebClient.h"
#include "tests/support/LocalHttpServer.h"

namespace pb::test {
namespace {

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler copies the status, as it runs long after the loop variable is gone.
        for (int status : {200, 299, 404, 500})
            http.routes.Get("/status/" + std::to_string(status), [status](const httplib::Request&, httplib::Response& out) {
                out.status = status;
                // The markup before the filler is 52 characters, so the 80 returned end with 28 of
                // the x's.
                out.set_content(std::string("<html><head><title>probe marker</title></head><body>") +
                                    std::string(200, 'x') + "</body></html>",
                                "text/html");
            });
        http.routes.Get("/short", [](const httplib::Request&, httplib::Response& out) { out.set_content("hi", "text/plain"); });
        ASSERT_GT(http.Start(), 0);
        saved = Platform().web;
        Platform().web = &web;
    }
    void TearDown() override {
        Platform().web = saved;
        http.Stop();
    }
    std::string Url(const std::string& path) { return http.Url(path); }

    LocalHttpServer http;
    CurlWebClient web;
    WebClient* saved = nullptr;
};

TEST_F(ProbeTest, PageAnsweringOkGivesItsFirstEightyCharacters) {
    std::string text = CommunityLevels::GetHtmlFromUri(Url("/status/200"));
    ASSERT_EQ(text.size(), 80u);
    EXPECT_EQ(text.substr(0, 34), "<html><head><title>probe marker</t");
    EXPECT_NE(text.find("probe marker"), std::string::npos);
}

TEST_F(ProbeTest, ShortPageLeavesTheRestOfTheBufferEmpty) {
    std::string text = CommunityLevels::GetHtmlFromUri(Url("/short"));
    // Two characters plus 78 zeros: the length stays 80 however short the page is.
    EXPECT_EQ(text, std::string("hi") + std::string(78, '\0'));
}

TEST_F(ProbeTest, EveryOtherAnswerGivesEmptyText) {
    // 299 is a success code too, yet it gives nothing.
    for (const char* path : {"/status/299", "/status/404", "/status/500"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CommunityLevels::GetHtmlFromUri(Url(path)), "");
    }
    EXPECT_EQ(CommunityLevels::GetHtmlFromUri("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/"), "");
}

}  // namespace
}  // namespace pb::test
