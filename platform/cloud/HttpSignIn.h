// Anonymous sign-in on the community server. The account (user identifier and token) is kept
// in one file in the private data folder, readable by the player's own user only, so the same
// player owns the same levels on every start. The token is never logged. A kept account is
// given up only when the server says it does not know it; a file that cannot be read is moved
// aside (one error line) before a new account takes its place.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/SignIn.h"
#include "platform/cloud/CloudConnection.h"

namespace pb {

class HttpSignIn : public SignIn {
public:
    static constexpr const char* ACCOUNT_FILE_NAME = "CloudAccount.json";

    HttpSignIn(std::shared_ptr<CloudConnection> connection, std::filesystem::path accountFile,
               std::string appName = "[DEFAULT]");
    // Stops the connection first, so no call of ours runs on after we are gone.
    ~HttpSignIn() override;

    std::string AppName() const override { return appName_; }
    std::optional<CloudUser> CurrentUser() const override;
    void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) override;
    void SignOut() override;

private:
    struct Account {
        std::string uid;
        std::string token;
    };
    std::optional<Account> LoadAccount() const;
    bool SaveAccount(const Account& account) const;
    CloudTask SignInCall(std::function<void(const SignInResult&)> done, bool cancelled);
    void BecomeSignedIn(const Account& account);

    std::shared_ptr<CloudConnection> connection_;
    std::filesystem::path accountFile_;
    std::string appName_;
    mutable std::mutex userMutex_;
    std::optional<CloudUser> user_;
};

}  // namespace pb
