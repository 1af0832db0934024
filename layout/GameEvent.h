// Shared game events: a named data object created with a screen's layout; one component raises
// it and every attached callback runs, in the order attached, before Invoke returns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

// A callback is known by its target and operation, so a newly formed reference to the same
// pair detaches an earlier attachment.
struct GameEventCallback {
    const void* target = nullptr;
    std::string operation;
    std::function<void()> call;
    bool SameAs(const GameEventCallback& o) const { return target == o.target && operation == o.operation; }
};

class GameEvent {
public:
    explicit GameEvent(std::string name = {}) : name(std::move(name)) {}
    // Listeners know an event by its address; a copy would be a second event they never see.
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;
    std::string name;
    std::vector<GameEventCallback> eventCallbacks;

    void Invoke();
    void RegisterListener(GameEventCallback call);
    void UnregisterListener(const GameEventCallback& call);

private:
    friend class GameEventRef;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// What a listener holds of its event: it reads as empty once the event is gone, so a listener
// that outlives its event (a screen object destroyed after a layout's event) detaches from
// nothing instead of writing into freed memory.
class GameEventRef {
public:
    GameEventRef() = default;
    GameEventRef(GameEvent* event) : event_(event), alive_(event ? event->alive_ : nullptr) {}
    GameEvent* get() const { return alive_.expired() ? nullptr : event_; }
    GameEvent* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    GameEvent* event_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

// Attaches its response to the event while it is active.
class GameEventListener : public Component<GameEventListener> {
public:
    GameEventRef m_Event;
    std::vector<GameEventCallback> m_Response;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised();
    GameEventCallback AsCallback();
};

// Raises its event from a button or when its screen starts.
class GameEventInvoker : public Component<GameEventInvoker> {
public:
    GameEvent* gameEvent = nullptr;
    bool runAtStart = false;

    void Start() override;
    void InvokeGameEvent();
};

// A shared integer wired between screen objects (the shared level index, for one).
struct SharedInt {
    int Value = 0;
};

}  // namespace pb
