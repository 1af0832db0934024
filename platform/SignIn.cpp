#include "platform/SignIn.h"

#include <algorithm>

#include "platform/Platform.h"

namespace pb {

SignIn* SignIn::DefaultInstance() { return Platform().signIn; }

int SignIn::AddStateChanged(StateChangedHandler handler) {
    std::lock_guard lock(handlersMutex_);
    int id = nextHandlerId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void SignIn::RemoveStateChanged(int id) {
    std::lock_guard lock(handlersMutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void SignIn::RaiseStateChanged() {
    // Handlers run outside the lock, so one may detach itself or another while it runs.
    std::vector<std::pair<int, StateChangedHandler>> handlers;
    {
        std::lock_guard lock(handlersMutex_);
        handlers = handlers_;
    }
    for (auto& [id, handler] : handlers) handler(*this);
}

}  // namespace pb
