#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component<Recorder> {
public:
    std::string id;
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

TEST(Lifecycle, OrderOfCallsOverALife) {
    HeadlessPlatform platform;
    Engine engine;
    g_calls.clear();
    auto* o = GameObject::Create("a");
    o->AddComponent<Recorder>("a");
    engine.Frame();
    GameObject::Destroy(o);
    engine.Frame();
    // Once marked for destruction an object gets no more frames; it goes at the frame's end.
    std::vector<std::string> expected{"a.Awake",      "a.OnEnable",  "a.Start",    "a.Update",
                                      "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}

}  // namespace
}  // namespace pb
