// The life of screen objects and behaviours: call order, objects made or destroyed mid-frame,
// copies of templates, lookups, kept objects across screens, single instances.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Screens.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

// One log for all recorders, so the order between different objects can be compared and entries
// outlive the objects that wrote them. It is global and must be cleared before each test.
std::vector<std::string> g_calls;

// Writes every lifecycle call to the shared log under its id. A copy made from a template keeps
// the id, so its calls appear under the template's name.
class Recorder : public Component<Recorder> {
public:
    std::string id;
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Spawns a child recorder during its first Update and destroys a victim during its second.
class Spawner : public Component<Spawner> {
public:
    GameObject* victim = nullptr;
    int updates = 0;
    // The counter makes each action happen once, and in different frames: the spawn in the first
    // Update, the destruction in the second.
    void Update() override {
        ++updates;
        if (updates == 1) GameObject::Create("spawned")->AddComponent<Recorder>("spawned");
        if (updates == 2 && victim) {
            GameObject::Destroy(victim);
            // Reading the victim after Destroy is valid because Destroy just marks it; the object
            // itself goes at the end of the frame. Later updates no longer touch the pointer.
            g_calls.push_back(victim->IsMarkedForDestruction() ? "victim marked" : "victim not marked");
        }
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        // A physics step falls due every 0.02 s, so with this frame time the second frame is the
        // first to have one. The expected call lists below depend on it.
        platform.clock.frameTime = 0.01;  // no physics step in the first frame
    }
    HeadlessPlatform platform;
    Engine engine;
};

// Awake and OnEnable come from AddComponent itself, before any frame, while Start waits for the
// first frame. In the second frame FixedUpdate runs ahead of Update.
TEST_F(EngineTest, OrderOfCallsOverALife) {
    auto* o = GameObject::Create("a");
    o->AddComponent<Recorder>("a");
    engine.Frame();  // 0.01 s: no physics step yet
    engine.Frame();  // 0.02 s: one step
    GameObject::Destroy(o);
    engine.Frame();
    // Once marked for destruction an object gets no more frames; it goes at the frame's end.
    std::vector<std::string> expected{"a.Awake",       "a.OnEnable", "a.Start",        "a.Update",
                                      "a.LateUpdate",  "a.FixedUpdate", "a.Update",    "a.LateUpdate",
                                      "a.OnDisable",   "a.OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(EngineTest, ObjectCreatedMidFrameStartsNextFrameAndDestroyWaitsForFrameEnd) {
    // The victim is made before the spawner and so updates before it. That is why it still gets
    // its Update in the frame that destroys it, yet no LateUpdate: by then it is marked.
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>("victim");
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    spawner->victim = victim;
    engine.Frame();
    // The object made in Update is awake at once but starts and updates only next frame.
    std::vector<std::string> frame1{"victim.Awake",  "victim.OnEnable",  "victim.Start",     "victim.Update",
                                    "spawned.Awake", "spawned.OnEnable", "victim.LateUpdate"};
    EXPECT_EQ(g_calls, frame1);
    g_calls.clear();
    Ref<GameObject> victimRef(victim);
    engine.Frame();
    EXPECT_FALSE(victimRef) << "destroyed at the end of the frame";
    // 0.02 s have passed: the first physics step runs, for both.
    std::vector<std::string> frame2{"spawned.Start",    "victim.FixedUpdate", "spawned.FixedUpdate",
                                    "victim.Update",    "victim marked",      "spawned.Update",
                                    "spawned.LateUpdate", "victim.OnDisable", "victim.OnDestroy"};
    EXPECT_EQ(g_calls, frame2);
}

TEST_F(EngineTest, ActivationAndEnablingDriveEnableDisable) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    // The parent is switched off before the recorder is added, so that AddComponent finds the
    // child inactive and holds Awake back until the parent comes on.
    parent->SetActive(false);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_calls.empty()) << "no Awake while the parent is inactive";
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    auto* r = child->GetComponent<Recorder>();
    // Disabled before its first frame, the recorder gets neither Start nor Update in the next one.
    // Start comes in the frame after it is enabled again, together with the physics step due at
    // 0.02 s.
    r->SetEnabled(false);
    engine.Frame();
    r->SetEnabled(true);
    engine.Frame();
    parent->SetActive(false);
    // Nothing more may be logged here: switching off the parent gave OnDisable at once, and an
    // inactive child gets no frame calls.
    engine.Frame();
    std::vector<std::string> expected{"c.OnDisable", "c.OnEnable",    "c.Start",
                                      "c.FixedUpdate", "c.Update", "c.LateUpdate", "c.OnDisable"};
    EXPECT_EQ(g_calls, expected);
}

class Pointer : public Component<Pointer> {
public:
    GameObject* target = nullptr;
    int value = 0;
    // Swaps the copied pointer for the matching object in the new tree. Without this the copy
    // would go on pointing at the template's child. Plain values such as the 7 below need no such
    // step.
    void OnCloned(const CloneMap& map) override { target = map.Map(target); }
};

TEST_F(EngineTest, InstantiateCopiesTreeBehavioursAndInnerReferences) {
    auto* tmpl = GameObject::CreateTemplate("Ball");
    tmpl->tag = "WhiteBall";
    auto* shine = GameObject::Create("Shine", tmpl);
    auto* p = tmpl->AddComponent<Pointer>();
    p->target = shine;
    p->value = 7;
    tmpl->AddComponent<Recorder>("tmpl");
    EXPECT_TRUE(g_calls.empty()) << "a template never runs";
    EXPECT_EQ(GameObject::Find("Ball"), nullptr) << "a template is not found";

    auto* copy = GameObject::Instantiate(tmpl, {10, 20, -4});
    EXPECT_EQ(copy->name, "Ball");
    EXPECT_EQ(copy->tag, "WhiteBall");
    EXPECT_EQ(copy->Position(), (Vec3{10, 20, -4}));
    auto* cp = copy->GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, p);
    EXPECT_EQ(cp->value, 7);
    ASSERT_NE(cp->target, nullptr);
    EXPECT_EQ(cp->target->Parent(), copy) << "points at its own copy of the child";
    // One Awake and one OnEnable in the log: they belong to the copy, and the template stayed
    // silent throughout.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"tmpl.Awake", "tmpl.OnEnable"}));
    // Template and copy bear the same tag, so getting the copy shows that tag lookups pass over
    // templates too.
    EXPECT_EQ(GameObject::FindWithTag("WhiteBall"), copy);
    EXPECT_EQ(copy->FindChild("Shine"), cp->target);
}

TEST_F(EngineTest, FindByNameAndTagSkipsInactiveAndDestroyed) {
    auto* a = GameObject::Create("Row: 1 Column: 1 - Goal");
    a->tag = "Goal";
    auto* b = GameObject::Create("other");
    b->tag = "Goal";
    auto* c = GameObject::Create("hidden");
    c->tag = "Goal";
    c->SetActive(false);
    EXPECT_EQ(GameObject::Find("Row: 1 Column: 1 - Goal"), a);
    // The result follows creation order, and the inactive third object is left out although its
    // tag matches.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Goal"), (std::vector<GameObject*>{a, b}));
    // No frame runs after this, so the object still exists; the mark alone must hide it from the
    // lookup.
    GameObject::Destroy(a);
    EXPECT_EQ(GameObject::FindWithTag("Goal"), b) << "marked objects are already gone for lookups";
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

TEST_F(EngineTest, SendMessageReachesTheAnsweringBehaviour) {
    struct Target : Component<Target> {
        std::string text;
        // Maps message names to functions. The table is static, so it is built once and the
        // returned pointer stays valid. The cast inside holds because this table is handed out by
        // Target alone.
        const MessageTable* Messages() const override {
            static const MessageTable t{{{"SetText", [](Behaviour& b, const MessageArg& a) {
                static_cast<Target&>(b).text = a.AsString();
            }}}};
            return &t;
        }
    };
    auto* o = GameObject::Create("label");
    auto* t = o->AddComponent<Target>();
    EXPECT_TRUE(o->SendMessage("SetText", "Level 3"));
    EXPECT_EQ(t->text, "Level 3");
    // SendMessage reports whether anything answered; a name missing from the table is a false
    // result and not an error.
    EXPECT_FALSE(o->SendMessage("ChangeLook", 2));
}

// A long-lived service: the first copy is kept across screens, later copies remove themselves.
class Service : public Component<Service> {
public:
    // Shared by all copies and not tied to one engine, so it must be cleared when its holder dies,
    // or a later test would find a dangling pointer.
    static inline Service* Instance = nullptr;
    void Awake() override {
        // A later copy fails the claim and returns before logging, which is how the test can count
        // real claims.
        if (!ClaimSingleInstance(Instance, this)) return;
        g_calls.push_back("service claimed");
    }
    void OnDestroy() override {
        // The check matters because a rejected copy is destroyed as well; clearing without it
        // would wipe out the first copy's claim.
        if (Instance == this) Instance = nullptr;
    }
};

TEST_F(EngineTest, KeptObjectsSurviveScreenChangesAndSecondInstanceRemovesItself) {
    Screens::Register("test-first", [] {
        GameObject::Create("first-only");
        GameObject::Create("service")->AddComponent<Service>();
    });
    Screens::Register("test-second", [] {
        GameObject::Create("second-only");
        GameObject::Create("service")->AddComponent<Service>();
    });
    engine.LoadScreenNow("test-first");
    EXPECT_EQ(engine.CurrentScreen(), "test-first");
    Service* first = Service::Instance;
    ASSERT_NE(first, nullptr);

    // Unlike LoadScreenNow, this is a request: the change is checked after a frame has run.
    engine.LoadScreen("test-second");
    engine.Frame();
    EXPECT_EQ(engine.CurrentScreen(), "test-second");
    EXPECT_EQ(GameObject::Find("first-only"), nullptr);
    EXPECT_NE(GameObject::Find("second-only"), nullptr);
    EXPECT_EQ(Service::Instance, first) << "the kept service is the one that stays";
    // Gives the rejected copy one more frame in which to be removed before the objects are
    // counted.
    engine.Frame();
    // The two left are "second-only" and the service kept from the first screen.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("").size(), 2u) << "the second copy removed itself";
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "service claimed"), 1);
}

TEST_F(EngineTest, BackgroundLoadHoldsActivationUntilAllowed) {
    Screens::Register("test-held", [] { GameObject::Create("held-screen-object"); });
    auto load = engine.LoadScreenAsync("test-held");
    // Must be set before the first frame, while the load cannot yet have activated its screen.
    load->allowSceneActivation = false;
    engine.RunFrames(10);
    // A held load stops at 0.9 however many frames pass; the last tenth stands for the activation.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(GameObject::Find("held-screen-object"), nullptr);
    bool completed = false;
    // Added while the load is held, so the callback has to run in the very frame that activates
    // the screen.
    load->completed.push_back([&] { completed = true; });
    load->allowSceneActivation = true;
    engine.Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.CurrentScreen(), "test-held");
    EXPECT_NE(GameObject::Find("held-screen-object"), nullptr);
}

TEST_F(EngineTest, UnknownScreenIsAnErrorLineAndNothingChanges) {
    GameObject::Create("stays");
    engine.LoadScreen("no such screen");
    engine.Frame();
    EXPECT_NE(GameObject::Find("stays"), nullptr);
    EXPECT_TRUE(Log::Contains("no screen is named \"no such screen\""));
}

TEST_F(EngineTest, PostedWorkRunsOnTheMainLoop) {
    int ran = 0;
    std::thread worker([&] { engine.Post([&] { ++ran; }); });
    // Joining first makes sure the work is queued and the worker is finished. The zero below then
    // shows that Post did not run it on the worker thread.
    worker.join();
    EXPECT_EQ(ran, 0);
    engine.Frame();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace pb
