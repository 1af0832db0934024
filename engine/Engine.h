// The engine: owns the screen objects, runs frames, loads screens.
//
// One frame, in order: poll input; run posted work; the physics steps that fit the elapsed
// time (Start of new behaviours, FixedUpdate, routines waiting for the step); Start of new
// behaviours; Update; routines; tweens; LateUpdate; draw; end-of-frame routines; destroy what
// was marked; activate a loaded screen.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Screens.h"

namespace pb {

class Behaviour;
class GameObject;
class TweenManager;
struct PlatformServices;
struct RoutineState;

class Engine {
public:
    // Uses the facilities in Platform(); clock, input and renderer may be null (no time passes
    // without a clock, no input, nothing drawn).
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    void Frame();
    void RunFrames(int frames);
    // Runs frames until the condition holds (checked before each frame); false if it still
    // does not hold after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 6000);
    void RunSeconds(double seconds);

    // --- screens ---
    void LoadScreen(const std::string& name);
    std::shared_ptr<ScreenLoad> LoadScreenAsync(const std::string& name);
    // Unloads the current screen and runs the new layout right now (tests and tools).
    void LoadScreenNow(const std::string& name);
    const std::string& CurrentScreen() const { return screen_; }
    // Frames a background load takes before it is ready to activate (pretend asset loading).
    int loadFrames = 3;

    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Work handed in from another thread, run on the main loop at the start of the next frame.
    void Post(std::function<void()> work);

    InputState& input() { return input_; }
    TweenManager& tweens() { return *tweens_; }

    // Live objects in creation order (templates and destroyed ones included; check the flags).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    int64_t FrameCount() const { return frame_; }

    // Time (see Time.h).
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    // Longest game time one frame may advance, so a stall does not run a flood of steps.
    float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class GameObject;
    friend class Behaviour;

    // objects
    GameObject* NewObject(std::string name, GameObject* parent, bool isTemplate);
    GameObject* CopyTree(const GameObject* original, GameObject* parent, class CloneMap& map);
    void MarkDestroyed(GameObject* object);
    void MarkDestroyed(Behaviour* behaviour);
    void DestroyMarked();
    void DestroyNow(GameObject* object);
    void DestroyNow(Behaviour* behaviour);
    void Deactivate(Behaviour* behaviour);  // routines end, OnDisable if due
    void Retire(Behaviour* behaviour);      // Deactivate, then OnDestroy if it was awake

    // lifecycle
    void Awaken(GameObject* object);  // Awake + OnEnable of the subtree's behaviours as due
    void ActivationChanged(GameObject* object, bool nowActive);
    void EnableChanged(Behaviour* behaviour);
    void RunPendingStarts();
    template <class F>
    void ForEachBehaviour(F&& f);

    // routines
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void ResumeWaiting(WaitKind kind);
    void StopRoutinesOf(Behaviour* owner);
    void Stop(const std::shared_ptr<RoutineState>& state);

    // the frame
    void PollInput();
    void RunPosted();
    void Draw();
    void ActivatePendingScreen();
    void UnloadScreen();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Ref<Behaviour>> behavioursToDestroy_;
    int64_t fixedStep_ = 0;  // physics steps run so far
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::unique_ptr<TweenManager> tweens_;
    InputState input_;
    std::string screen_;
    std::shared_ptr<ScreenLoad> pendingLoad_;
    bool quit_ = false;
    int64_t frame_ = 0;
    double fixedAccumulator_ = 0;
    bool destroyPending_ = false;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    Engine* previous_ = nullptr;
};

}  // namespace pb
