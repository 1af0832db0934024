// The game's cloud client (libcurl on worker threads) against a real server: transactions from
// several clients at once, and the anonymous account a device keeps.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/HttpCloudDatabase.h"
#include "platform/cloud/HttpSignIn.h"
#include "tests/server/BackendTest.h"

namespace pb::test {
namespace {

// One device: its own connection (worker thread), database and sign-in.
struct Device {
    Device(const std::string& url, const std::filesystem::path& accountFile)
        : connection(std::make_shared<CloudConnection>(url)), database(connection), signIn(connection, accountFile) {}

    SignInResult SignInAndWait() {
        std::mutex m;
        std::condition_variable cv;
        std::optional<SignInResult> result;
        signIn.SignInAnonymouslyAsync([&](const SignInResult& r) {
            std::lock_guard lock(m);
            result = r;
            cv.notify_one();
        });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return result.has_value(); });
        return *result;
    }

    std::shared_ptr<CloudConnection> connection;
    HttpCloudDatabase database;
    HttpSignIn signIn;
};

class CloudClientTest : public BackendTest {
protected:
    std::filesystem::path Folder() {
        auto folder = std::filesystem::temp_directory_path() /
                      ("pushball-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(folders_++));
        std::filesystem::create_directories(folder);
        made_.push_back(folder);
        return folder;
    }
    void TearDown() override {
        for (auto& folder : made_) std::filesystem::remove_all(folder);
        BackendTest::TearDown();
    }

private:
    int folders_ = 0;
    std::vector<std::filesystem::path> made_;
};

TEST_P(CloudClientTest, TwoHundredConcurrentPlayCountTransactionsCountExactlyTwoHundred) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(11)), 201);
    std::string path = "levels/" + ChecksumOf(NumberedGrid(11)) + "/numberOfPlays";

    constexpr int DEVICES = 8, EACH = 25;
    std::vector<std::unique_ptr<Device>> devices;
    for (int i = 0; i < DEVICES; ++i) {
        devices.push_back(std::make_unique<Device>(server->BaseUrl(), Folder() / HttpSignIn::ACCOUNT_FILE_NAME));
        ASSERT_EQ(devices.back()->SignInAndWait().status, TaskStatus::Completed);
    }

    std::atomic<int> committed{0}, finished{0};
    std::vector<std::string> errors;
    std::mutex m;
    std::condition_variable cv;
    for (int n = 0; n < EACH; ++n) {
        for (auto& device : devices) {
            device->database.GetReference(path).RunTransaction(
                [&](MutableData& data) {
                    data.SetValue(std::stoll(data.Current().ValueText()) + 1);
                    return TransactionResult::Success;
                },
                [&](const TransactionOutcome& outcome) {
                    std::lock_guard lock(m);
                    if (outcome.status == TaskStatus::Completed && outcome.committed) ++committed;
                    else errors.push_back(outcome.error);
                    ++finished;
                    cv.notify_one();
                });
        }
    }
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(120), [&] { return finished == DEVICES * EACH; }));
    }
    EXPECT_EQ(committed.load(), DEVICES * EACH);
    EXPECT_TRUE(errors.empty()) << errors.size() << " failed, the first with: " << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(Get("/v1/db/" + path), 1 + DEVICES * EACH);
}

TEST_P(CloudClientTest, DeviceKeepsItsAccountPrivatelyAndNeverLogsTheToken) {
    auto folder = Folder();
    auto file = folder / HttpSignIn::ACCOUNT_FILE_NAME;
    Log::Clear();
    std::string firstUid;
    {
        Device device(server->BaseUrl(), file);
        auto result = device.SignInAndWait();
        ASSERT_EQ(result.status, TaskStatus::Completed);
        ASSERT_TRUE(result.user);
        firstUid = result.user->userId;
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto saved = nlohmann::json::parse(*Files::ReadFile(file));
    std::string token = saved["token"];
    EXPECT_EQ(saved["uid"], firstUid);

    // The next start is the same player.
    Device again(server->BaseUrl(), file);
    auto result = again.SignInAndWait();
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->userId, firstUid);
    for (const auto& line : Log::Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_P(CloudClientTest, AccountTheServerNoLongerKnowsIsReplaced) {
    auto file = Folder() / HttpSignIn::ACCOUNT_FILE_NAME;
    ASSERT_TRUE(Files::WriteFileAtomically(file, R"({"uid":"gone","token":"0000"})"));
    Device device(server->BaseUrl(), file);
    auto result = device.SignInAndWait();
    ASSERT_EQ(result.status, TaskStatus::Completed);
    ASSERT_TRUE(result.user);
    EXPECT_NE(result.user->userId, "gone");
    EXPECT_EQ(nlohmann::json::parse(*Files::ReadFile(file))["uid"], result.user->userId);
}

PUSHBALL_ALL_BACKENDS(CloudClientTest);

}  // namespace
}  // namespace pb::test
