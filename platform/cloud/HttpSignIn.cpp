#include "platform/cloud/HttpSignIn.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/cloud/CloudConnection.h"

namespace pb {

HttpSignIn::HttpSignIn(std::shared_ptr<CloudConnection> connection, std::filesystem::path accountFile,
                       std::string appName)
    : connection_(std::move(connection)), accountFile_(std::move(accountFile)), appName_(std::move(appName)) {}

HttpSignIn::~HttpSignIn() { connection_->Stop(); }

std::optional<CloudUser> HttpSignIn::CurrentUser() const {
    std::lock_guard lock(userMutex_);
    return user_;
}

std::optional<HttpSignIn::Account> HttpSignIn::LoadAccount() const {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(accountFile_, ec))) return std::nullopt;
    auto text = Files::ReadFile(accountFile_);
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (json.is_object() && json.contains("uid") && json.contains("token") && json["uid"].is_string() &&
        json["token"].is_string())
        return Account{json["uid"], json["token"]};
    // The file may still hold the key to the player's levels: it is kept, never written over by
    // the new account this device now has to make. (Its contents are not logged: a token.)
    auto aside = Files::MoveAside(accountFile_);
    Log::Error("The cloud account in " + accountFile_.string() + " cannot be read; " +
               (aside.empty() ? std::string("it could not be moved aside either") : "it was kept as " + aside.string()) +
               " and a new account will be made.");
    return std::nullopt;
}

bool HttpSignIn::SaveAccount(const Account& account) const {
    // Written to a private temporary file and renamed over the old one: the token is never
    // readable by other users, not even for a moment, and a crash leaves the old file whole.
    std::string text = nlohmann::json{{"uid", account.uid}, {"token", account.token}}.dump();
    std::filesystem::path temporary = accountFile_;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), accountFile_.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void HttpSignIn::SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) {
    connection_->Enqueue([this, done = std::move(done)](bool cancelled) { return SignInCall(done, cancelled); });
}

CloudTask HttpSignIn::SignInCall(std::function<void(const SignInResult&)> done, bool cancelled) {
    SignInResult result;
    if (cancelled) {
        result.status = TaskStatus::Cancelled;
        if (done) done(result);
        co_return;
    }
    // The account this device kept, if the server still knows it.
    if (auto kept = LoadAccount()) {
        connection_->SetToken(kept->token);
        HttpCall ask("GET", "/v1/auth/user", "", true);
        HttpReply reply = co_await connection_->Send(ask);
        auto body = nlohmann::json::parse(reply.body, nullptr, false);
        if (reply.Ok() && body.is_object() && body.value("uid", "") == kept->uid) {
            BecomeSignedIn(*kept);
            result.status = TaskStatus::Completed;
            result.user = CurrentUser();
            if (done) done(result);
            co_return;
        }
        connection_->SetToken("");
        if (reply.status != 401) {
            // Not a refusal of the account but no answer at all: keep it for the next try.
            result.errors.push_back(reply.error);
            if (done) done(result);
            co_return;
        }
    }
    HttpCall make("POST", "/v1/auth/anonymous");
    HttpReply reply = co_await connection_->Send(make);
    auto body = nlohmann::json::parse(reply.body, nullptr, false);
    if (!reply.Ok() || !body.is_object() || !body.contains("uid") || !body.contains("token") ||
        !body["uid"].is_string() || !body["token"].is_string()) {
        result.errors.push_back(reply.Ok() ? "the server's answer is not an account" : reply.error);
        if (done) done(result);
        co_return;
    }
    Account account{body["uid"], body["token"]};
    if (!SaveAccount(account)) result.errors.push_back("the account could not be kept on this device");
    BecomeSignedIn(account);
    result.status = TaskStatus::Completed;
    result.user = CurrentUser();
    if (done) done(result);
}

void HttpSignIn::BecomeSignedIn(const Account& account) {
    connection_->SetToken(account.token);
    bool changed;
    {
        std::lock_guard lock(userMutex_);
        changed = !user_ || user_->userId != account.uid;
        user_ = CloudUser{account.uid, "", true};
    }
    if (changed) RaiseStateChanged();
}

void HttpSignIn::SignOut() {
    bool changed;
    {
        std::lock_guard lock(userMutex_);
        changed = user_.has_value();
        user_.reset();
    }
    connection_->SetToken("");
    if (changed) RaiseStateChanged();
}

}  // namespace pb
