// The game's cloud client (libcurl on worker threads) against a real server: transactions from
// several clients at once, and the anonymous account a device keeps.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/cloud/CloudConnection.h"
#include "platform/curl/CurlTransport.h"
#include "platform/cloud/HttpCloudDatabase.h"
#include "platform/cloud/HttpSignIn.h"
#include "tests/server/BackendTest.h"

namespace pb::test {
namespace {

// One device: its own connection (on a worker thread of its own), database and sign-in.
struct Device {
    // Members are initialised in the order they are declared, so `connection` has to stay above
    // `database` and `signIn`, which are both built from it.
    Device(const std::string& url, const std::filesystem::path& accountFile)
        : connection(std::make_shared<CloudConnection>(url, std::make_shared<curl::WorkerTransport>())), database(connection), signIn(connection, accountFile) {}

    // Turns the callback into a blocking call. The callback writes to locals of this function by
    // reference, so the function may not return before it has run.
    SignInResult SignInAndWait() {
        std::mutex m;
        std::condition_variable cv;
        std::optional<SignInResult> result;
        signIn.SignInAnonymouslyAsync([&](const SignInResult& r) {
            // Setting the result and notifying under the lock keeps the waiter from returning, and
            // so from destroying `cv`, while notify_one still uses it.
            std::lock_guard lock(m);
            result = r;
            cv.notify_one();
        });
        std::unique_lock lock(m);
        // The predicate also covers a callback that ran before this wait began: its notification
        // is gone, but `result` is already set.
        cv.wait(lock, [&] { return result.has_value(); });
        return *result;
    }

    std::shared_ptr<CloudConnection> connection;
    HttpCloudDatabase database;
    HttpSignIn signIn;
};

class CloudClientTest : public BackendTest {
protected:
    // The process id keeps test processes running side by side apart, the counter keeps several
    // folders of one test apart. Each folder is remembered so that TearDown can remove it.
    std::filesystem::path Folder() {
        auto folder = std::filesystem::temp_directory_path() /
                      ("pushball-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(folders_++));
        std::filesystem::create_directories(folder);
        made_.push_back(folder);
        return folder;
    }
    // The devices are locals of the test body, so they are gone before their folders are removed
    // and the server stops. After a skipped SetUp there are no folders and this does nothing.
    void TearDown() override {
        for (auto& folder : made_) std::filesystem::remove_all(folder);
        BackendTest::TearDown();
    }

private:
    int folders_ = 0;
    std::vector<std::filesystem::path> made_;
};

// All transactions raise one number, so an update lost between two clients shows as a total that
// is too low. The upload itself counts as one play: 8 devices times 25 transactions end at 201.
TEST_P(CloudClientTest, TwoHundredConcurrentPlayCountTransactionsCountExactlyTwoHundred) {
    auto owner = server->SignInAnonymously();
    ASSERT_EQ(server->Publish(owner, NumberedGrid(11)), 201);
    std::string path = "levels/" + ChecksumOf(NumberedGrid(11)) + "/numberOfPlays";

    constexpr int DEVICES = 8, EACH = 25;
    std::vector<std::unique_ptr<Device>> devices;
    for (int i = 0; i < DEVICES; ++i) {
        // A folder of its own for each device means none of them finds the account file of
        // another.
        devices.push_back(std::make_unique<Device>(server->BaseUrl(), Folder() / HttpSignIn::ACCOUNT_FILE_NAME));
        ASSERT_EQ(devices.back()->SignInAndWait().status, TaskStatus::Completed);
    }

    std::atomic<int> committed{0}, finished{0};
    std::vector<std::string> errors;
    std::mutex m;
    std::condition_variable cv;
    // The rounds go across the devices, so that all eight have transactions under way on the same
    // value at the same time.
    for (int n = 0; n < EACH; ++n) {
        for (auto& device : devices) {
            device->database.GetReference(path).RunTransaction(
                [&](MutableData& data) {
                    // Works only from the value it is handed and keeps nothing between calls, so a
                    // repeated call with a newer value would still add exactly one to it.
                    data.SetValue(std::stoll(data.Current().ValueText()) + 1);
                    return TransactionResult::Success;
                },
                [&](const TransactionOutcome& outcome) {
                    std::lock_guard lock(m);
                    // A transaction may complete without being committed; only both together count
                    // as a success, and everything else leaves its error for the message below.
                    if (outcome.status == TaskStatus::Completed && outcome.committed) ++committed;
                    else errors.push_back(outcome.error);
                    // Raised last and under the lock: once the waiter sees 200, every result and
                    // error is already recorded, and no wake-up falls between its check and its
                    // sleep.
                    ++finished;
                    cv.notify_one();
                });
        }
    }
    {
        std::unique_lock lock(m);
        // The limit turns a callback that never comes into a failure instead of a test that hangs.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(120), [&] { return finished == DEVICES * EACH; }));
    }
    EXPECT_EQ(committed.load(), DEVICES * EACH);
    EXPECT_TRUE(errors.empty()) << errors.size() << " failed, the first with: " << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(Get("/v1/db/" + path), 1 + DEVICES * EACH);
}

TEST_P(CloudClientTest, DeviceKeepsItsAccountPrivatelyAndNeverLogsTheToken) {
    auto folder = Folder();
    auto file = folder / HttpSignIn::ACCOUNT_FILE_NAME;
    // Empties the log so that the search at the end sees just the lines of this test's two
    // sign-ins.
    Log::Clear();
    std::string firstUid;
    {
        // The first device ends with this block, so the second can know the player from the file
        // alone.
        Device device(server->BaseUrl(), file);
        auto result = device.SignInAndWait();
        ASSERT_EQ(result.status, TaskStatus::Completed);
        ASSERT_TRUE(result.user);
        firstUid = result.user->userId;
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from the mode; what remains must be reading and writing
    // for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto saved = nlohmann::json::parse(*Files::ReadFile(file));
    std::string token = saved["token"];
    EXPECT_EQ(saved["uid"], firstUid);

    // The next start is the same player.
    Device again(server->BaseUrl(), file);
    auto result = again.SignInAndWait();
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->userId, firstUid);
    // Covers both ways the token passes through the client: received for a new account, and read
    // back from the file.
    for (const auto& line : Log::Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_P(CloudClientTest, AccountTheServerNoLongerKnowsIsReplaced) {
    auto file = Folder() / HttpSignIn::ACCOUNT_FILE_NAME;
    // The file is well formed, so it is the server's answer, not a failure to read it, that makes
    // the client give the account up.
    ASSERT_TRUE(Files::WriteFileAtomically(file, R"({"uid":"gone","token":"0000"})"));
    Device device(server->BaseUrl(), file);
    auto result = device.SignInAndWait();
    ASSERT_EQ(result.status, TaskStatus::Completed);
    ASSERT_TRUE(result.user);
    EXPECT_NE(result.user->userId, "gone");
    // The new account must also have replaced the old one on disk, or the next start would offer
    // the unknown one again.
    EXPECT_EQ(nlohmann::json::parse(*Files::ReadFile(file))["uid"], result.user->userId);
}

TEST_P(CloudClientTest, UnreadableAccountFileIsKeptAsideBeforeANewAccountIsMade) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    // The first case is JSON cut off inside a member's name. The second puts a folder with an
    // entry in it at the account's path, which can neither be read as a file nor simply be
    // overwritten by one.
    const Case cases[] = {
        {"damaged", [](const std::filesystem::path& file) { std::ofstream(file) << R"({"uid":"kept","tok)"; }},
        {"not a file", [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the count of files kept aside starts at zero.
        auto folder = Folder();
        auto file = folder / HttpSignIn::ACCOUNT_FILE_NAME;
        c.spoil(file);
        Log::Clear();
        Device device(server->BaseUrl(), file);
        auto result = device.SignInAndWait();
        ASSERT_EQ(result.status, TaskStatus::Completed);
        ASSERT_TRUE(result.user);
        int errors = 0;
        // Adds the flag as 0 or 1: the loss must be reported once, neither silently nor
        // repeatedly.
        for (const auto& line : Log::Lines()) errors += line.error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(Log::Contains("kept as"));
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) aside.push_back(entry.path());
        EXPECT_EQ(aside.size(), 1u);
        // The path must hold a readable file again, even where a folder stood before.
        EXPECT_EQ(nlohmann::json::parse(*Files::ReadFile(file))["uid"], result.user->userId);
    }
}

// Only the server's word that it does not know the account gives it up: while it cannot be
// asked, the device stays signed out and keeps the account as it is.
TEST_P(CloudClientTest, KeptAccountIsNotReplacedWhileTheServerCannotConfirmIt) {
    auto file = Folder() / HttpSignIn::ACCOUNT_FILE_NAME;
    std::string uid;
    {
        Device first(server->BaseUrl(), file);
        auto result = first.SignInAndWait();
        ASSERT_TRUE(result.user);
        uid = result.user->userId;
    }
    // Holds the content, not just the uid, so that any rewriting of the file shows in the
    // comparison below.
    const auto kept = Files::ReadFile(file);
    {
        // A port nothing listens on: one the system hands out, let go again at once.
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which asks the system to choose a free one at bind; getsockname
        // then reads back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        // The port is in network byte order and has to be converted before it is written into the
        // URL.
        Device offline("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), file);
        auto result = offline.SignInAndWait();
        EXPECT_NE(result.status, TaskStatus::Completed);
        EXPECT_FALSE(result.user);
    }
    EXPECT_EQ(Files::ReadFile(file), kept);
    // The same file works again once the server can be reached, which shows that the failed
    // attempt cost the player nothing.
    Device again(server->BaseUrl(), file);
    auto result = again.SignInAndWait();
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->userId, uid);
}

PUSHBALL_ALL_BACKENDS(CloudClientTest);

}  // namespace
}  // namespace pb::test
