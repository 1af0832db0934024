// Runs each test once per store backend: SQLite, and the PostgreSQL of ./test.sh.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/server/TestServer.h"

namespace pb::test {

// The test's parameter is the backend's name, and one server lives from SetUp to TearDown.
class BackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string why;
        // GTEST_SKIP returns from SetUp, so a skipped test has a null `server`; TearDown still
        // runs and resets it harmlessly.
        if (!TestServer::Available(GetParam(), why)) GTEST_SKIP() << why;
        server = std::make_unique<TestServer>(GetParam());
    }
    void TearDown() override { server.reset(); }

    // No answer fails the test and gives JSON null; another status than 200 also fails it, but the
    // body is still parsed.
    nlohmann::json Get(const std::string& path) {
        auto response = server->Client().Get(path);
        EXPECT_TRUE(response) << path;
        if (!response) return nullptr;
        EXPECT_EQ(response->status, 200) << path << ": " << response->body;
        return nlohmann::json::parse(response->body);
    }

    std::unique_ptr<TestServer> server;
};

#define PUSHBALL_ALL_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values("sqlite", "postgresql"), \
                             [](const auto& info) { return info.param; })

}  // namespace pb::test
