/*
 * Runs the callbacks attached to a shared event, and has listeners attach when enabled and detach
 * when disabled. A raise reaches a listener through its callback, which then runs the listener's
 * own responses.
 */
#include "layout/GameEvent.h"

#include <algorithm>

namespace pb {

void GameEvent::Invoke() {
    // A callback may attach or detach others; this raise runs the list as it was.
    auto callbacks = eventCallbacks;
    for (auto& cb : callbacks)
        if (cb.call) cb.call();
}

void GameEvent::RegisterListener(GameEventCallback call) { eventCallbacks.push_back(std::move(call)); }

// Removes only the first match, so a pair attached twice must be detached twice.
void GameEvent::UnregisterListener(const GameEventCallback& call) {
    auto it = std::find_if(eventCallbacks.begin(), eventCallbacks.end(), [&](auto& cb) { return cb.SameAs(call); });
    if (it != eventCallbacks.end()) eventCallbacks.erase(it);
}

// Builds an equal target and operation each time, which lets OnDisable detach what OnEnable
// attached.
GameEventCallback GameEventListener::AsCallback() { return {this, "OnEventRaised", [this] { OnEventRaised(); }}; }

void GameEventListener::OnEnable() {
    if (m_Event) m_Event->RegisterListener(AsCallback());
}

void GameEventListener::OnDisable() {
    if (m_Event) m_Event->UnregisterListener(AsCallback());
}

void GameEventListener::OnEventRaised() {
    auto response = m_Response;
    for (auto& cb : response)
        if (cb.call) cb.call();
}

void GameEventInvoker::Start() {
    if (runAtStart) InvokeGameEvent();
}

void GameEventInvoker::InvokeGameEvent() {
    if (gameEvent) gameEvent->Invoke();
}

}  // namespace pb
