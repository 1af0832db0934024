// The connectivity probe against a real local HTTP server, through the game's web client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "community/CommunityLevels.h"
#include "platform/Platform.h"
#include "platform/curl/CurlWebClient.h"

namespace pb::test {
namespace {

// A port nothing listens on: bound once, then let go without listening.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int status : {200, 299, 404, 500})
            http.Get("/status/" + std::to_string(status), [status](const httplib::Request&, httplib::Response& out) {
                out.status = status;
                out.set_content(std::string("<html><head><title>probe marker</title></head><body>") +
                                    std::string(200, 'x') + "</body></html>",
                                "text/html");
            });
        http.Get("/short", [](const httplib::Request&, httplib::Response& out) { out.set_content("hi", "text/plain"); });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        saved = Platform().web;
        Platform().web = &web;
    }
    void TearDown() override {
        Platform().web = saved;
        http.stop();
        thread.join();
    }
    std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server http;
    std::thread thread;
    int port = 0;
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
    EXPECT_EQ(text, std::string("hi") + std::string(78, '\0'));
}

TEST_F(ProbeTest, EveryOtherAnswerGivesEmptyText) {
    for (const char* path : {"/status/299", "/status/404", "/status/500"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CommunityLevels::GetHtmlFromUri(Url(path)), "");
    }
    EXPECT_EQ(CommunityLevels::GetHtmlFromUri("http://127.0.0.1:" + std::to_string(FreePort()) + "/"), "");
}

}  // namespace
}  // namespace pb::test
