// Shared game events and their listener and invoker components.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "layout/GameEvent.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

TEST(GameEventTest, CallbacksRunInOrderAndDetachByTargetAndOperation) {
    GameEvent event("level cleared");
    event.Invoke();  // nothing attached: nothing happens
    std::vector<std::string> calls;
    int a = 0, b = 0;
    // A callback is identified by its target's address together with its operation name. Here &a
    // appears with two operations and "ShowDialog" with two targets, so matching on either half
    // alone would detach too much below.
    event.RegisterListener({&a, "ShowDialog", [&] { calls.push_back("a"); }});
    event.RegisterListener({&b, "ShowDialog", [&] { calls.push_back("b"); }});
    event.RegisterListener({&a, "PlaySound", [&] { calls.push_back("a sound"); }});
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a sound"}));
    // A newly formed reference to the same target and operation detaches the first.
    event.UnregisterListener({&a, "ShowDialog", {}});
    // Emptied so that the next check sees just the second round, not the three earlier calls.
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a sound"}));
}

TEST(GameEventTest, ListenerRespondsOnlyWhileActive) {
    HeadlessPlatform platform;
    Engine engine;
    GameEvent event;
    int responses = 0;
    auto* o = GameObject::Create("listener");
    // Switched off before the component is added, so the event and response are already set when
    // activation attaches the listener.
    o->SetActive(false);
    auto* listener = o->AddComponent<GameEventListener>();
    listener->m_Event = &event;
    listener->m_Response.push_back({nullptr, "Count", [&] { ++responses; }});
    event.Invoke();
    EXPECT_EQ(responses, 0) << "inactive: not attached";
    o->SetActive(true);
    event.Invoke();
    EXPECT_EQ(responses, 1);
    o->SetActive(false);
    event.Invoke();
    EXPECT_EQ(responses, 1);
    o->SetActive(true);
    event.Invoke();
    EXPECT_EQ(responses, 2);
    // After on, off and on again one entry remains: switching off removed the earlier
    // registration, so reactivating does not stack a duplicate that would answer twice.
    EXPECT_EQ(event.eventCallbacks.size(), 1u);
}

TEST(GameEventTest, ListenerThatOutlivesItsEventDetachesFromNothing) {
    HeadlessPlatform platform;
    Engine engine;
    int responses = 0;
    // Held by pointer so the event can be destroyed mid-test while its listener lives on.
    auto event = std::make_unique<GameEvent>("short-lived");
    auto* o = GameObject::Create("listener");
    o->SetActive(false);
    auto* listener = o->AddComponent<GameEventListener>();
    listener->m_Event = event.get();
    listener->m_Response.push_back({nullptr, "Count", [&] { ++responses; }});
    o->SetActive(true);
    event->Invoke();
    EXPECT_EQ(responses, 1);
    event.reset();
    EXPECT_FALSE(listener->m_Event) << "the listener sees its event is gone";
    o->SetActive(false);  // detaching must not touch the freed event
    // Switching on again must cope with a missing event too, as attaching has nothing to register
    // with.
    o->SetActive(true);
    GameObject::Destroy(o);
    engine.Frame();
    EXPECT_EQ(responses, 1);
}

TEST(GameEventTest, InvokerRaisesAtStartWhenAsked) {
    HeadlessPlatform platform;
    Engine engine;
    GameEvent event;
    int raised = 0;
    event.RegisterListener({nullptr, "Count", [&] { ++raised; }});
    auto* quiet = GameObject::Create("quiet")->AddComponent<GameEventInvoker>();
    quiet->gameEvent = &event;
    auto* eager = GameObject::Create("eager")->AddComponent<GameEventInvoker>();
    eager->gameEvent = &event;
    // Set after AddComponent yet still honoured, because the flag is read when the frame runs. The
    // shared counter then reaches 1, not 2, since quiet keeps the default.
    eager->runAtStart = true;
    engine.Frame();
    EXPECT_EQ(raised, 1);
    // A direct call raises the event whatever runAtStart says, taking the count from 1 to 2.
    quiet->InvokeGameEvent();
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace pb
