// Sign-in to the community server: an anonymous account that the device keeps between runs,
// so levels a player publishes stay theirs. The state-changed event and the completions may
// arrive on a worker thread.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/CloudDatabase.h"

namespace pb {

struct CloudUser {
    std::string userId;
    std::string displayName;  // empty for an anonymous player
    bool isAnonymous = true;
};

struct SignInResult {
    TaskStatus status = TaskStatus::Faulted;
    std::vector<std::string> errors;
    std::optional<CloudUser> user;
};

class SignIn {
public:
    using StateChangedHandler = std::function<void(SignIn& sender)>;

    virtual ~SignIn() = default;

    // The instance the platform provides (Platform().signIn); null when there is none.
    static SignIn* DefaultInstance();

    // Names this sign-in object among others (several may exist in tests).
    virtual std::string AppName() const = 0;
    virtual std::optional<CloudUser> CurrentUser() const = 0;
    // Signs in as the account this device kept, or makes a new anonymous one.
    virtual void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) = 0;
    virtual void SignOut() = 0;

    // Raised after the current user changed; handlers may run on a worker thread.
    int AddStateChanged(StateChangedHandler handler);
    void RemoveStateChanged(int id);

protected:
    void RaiseStateChanged();

private:
    std::mutex handlersMutex_;
    int nextHandlerId_ = 1;
    std::vector<std::pair<int, StateChangedHandler>> handlers_;
};

}  // namespace pb
