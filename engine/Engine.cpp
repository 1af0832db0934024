/*
 * Runs the main loop and drives the life of objects, behaviours, coroutines and screens. A
 * behaviour goes through Awake and OnEnable, waits in a queue for Start, and only then takes part
 * in the update passes. Destroying an object or behaviour only marks it; DestroyMarked makes the
 * calls and frees the memory, at the end of a frame or when a screen is unloaded. Coroutines run
 * until they ask for a wait, and ResumeWaiting continues the due ones, one kind of wait at a time,
 * at fixed points of Frame. The frame, step and time counters decide what is due.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeyboardFocus.h"
#include "engine/Graphics.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/detail/Draw.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"

namespace pb {

// Comparisons of accumulated frame times allow for the rounding of sums of 1/60.
constexpr double TIME_EPSILON = 1e-6;

// One coroutine together with the wait it is in. A nested coroutine has its own state: the outer
// one holds the inner through `child`, while `parent` points back weakly, so the pair forms no
// ownership cycle.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    // Tested before a waiting routine is resumed, so that the raw `owner` pointer need not be
    // followed to learn that the owner is gone.
    std::weak_ptr<char> ownerLife;
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;
    std::function<bool()> until;
    // The frame and physics step in which the wait began; most waits are due only in a later one.
    int64_t waitFrame = 0;
    int64_t waitStep = 0;
    std::weak_ptr<RoutineState> parent;
    std::shared_ptr<RoutineState> child;
    bool done = false;
    // True while the coroutine is executing. Stop must not destroy its frame then, and Resume must
    // not enter it again.
    bool running = false;
    ~RoutineState() {
        // Frees a coroutine that is still suspended. Resume and Stop clear the handle after
        // destroying it, so it is not destroyed twice.
        if (handle) handle.destroy();
    }
};

namespace {
Engine* g_current = nullptr;
}  // namespace

// Becomes the current engine and remembers the one before, so engines nest like a stack and must
// be destroyed in the reverse order of their creation.
Engine::Engine() : tweens_(std::make_unique<TweenManager>()) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Everything goes, kept objects too, with the usual OnDisable / OnDestroy calls.
    for (auto& o : objects_) o->destroyed_ = true;
    destroyPending_ = true;
    DestroyMarked();
    routines_.clear();
    // Restored last, so that OnDisable and OnDestroy calls made above still reach this engine
    // through Current().
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, GameObject* parent, bool isTemplate) {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = object.get();
    raw->name = std::move(name);
    raw->engine_ = this;
    raw->template_ = isTemplate;
    // objects_ is the owner; the parent's children_ and the returned pointer are plain pointers
    // that end with the object's deletion.
    objects_.push_back(std::move(object));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    }
    return raw;
}

// Copies the object and its subtree, leaving out children marked as destroyed, and records each
// original with its copy in the map. No Awake happens here: Instantiate first places the copy and
// calls OnCloned with the complete map, then awakens the tree.
GameObject* Engine::CopyTree(const GameObject* original, GameObject* parent, CloneMap& map) {
    GameObject* copy = NewObject(original->name, parent, false);
    copy->tag = original->tag;
    copy->localPosition = original->localPosition;
    copy->localEulerAngles = original->localEulerAngles;
    copy->localScale = original->localScale;
    copy->activeSelf_ = original->activeSelf_;
    map.objects_[original] = copy;
    for (auto& b : original->components_) {
        auto clone = b->Clone();
        clone->object_ = copy;
        // Done by hand because Attach would awaken an active copy at once, before the rest of the
        // tree exists.
        copy->kinds_ |= clone->kinds_;
        copy->components_.push_back(std::move(clone));
    }
    for (auto* child : original->children_)
        if (!child->destroyed_) CopyTree(child, copy, map);
    return copy;
}

// Makes the Awake and OnEnable calls that are due on the object, then on its active children. The
// flags on each behaviour make a repeated call harmless. A disabled behaviour still gets Awake,
// but neither OnEnable nor a place in the Start queue.
void Engine::Awaken(GameObject* object) {
    if (object->IsTemplate() || !object->ActiveInHierarchy() || object->destroyed_) return;
    // The size is read again each time because Awake and OnEnable may attach components, which can
    // move the vector's storage.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Behaviour* b = object->components_[i].get();
        if (!b->awoken_) {
            // Set before the call: attaching a component inside Awake leads back into Awaken for
            // this object, which would otherwise call Awake a second time.
            b->awoken_ = true;
            b->Awake();
        }
        if (!object->ActiveInHierarchy()) return;  // Awake may deactivate its own object
        if (b->enabled_ && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
            if (!b->started_) pendingStart_.push_back(b);
        }
    }
    // A copy, since the calls below may add, remove or reparent children.
    auto children = object->children_;
    for (auto* child : children)
        if (child->activeSelf_) Awaken(child);
}

// Expects the active flag or the parent to have changed already. Going inactive, it descends only
// into children that are active themselves; those switched off on their own were inactive before,
// and so was everything below them.
void Engine::ActivationChanged(GameObject* object, bool nowActive) {
    if (nowActive) {
        Awaken(object);
        return;
    }
    for (size_t i = 0; i < object->components_.size(); ++i) Deactivate(object->components_[i].get());
    auto children = object->children_;
    for (auto* child : children)
        if (child->activeSelf_) ActivationChanged(child, false);
}

// Brings the calls in line with a changed enabled flag. Disabling here leaves the behaviour's
// routines running; deactivating its object ends them through Deactivate.
void Engine::EnableChanged(Behaviour* b) {
    GameObject* o = b->object_;
    if (o->IsTemplate() || !o->ActiveInHierarchy() || o->destroyed_) return;
    if (b->enabled_) {
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (!b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
            if (!b->started_) pendingStart_.push_back(b);
        }
    } else if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
}

void Engine::RunPendingStarts() {
    // Start may create or enable further behaviours, and the loop starts those in the same call.
    // The queue is moved out first because such additions would invalidate the iteration.
    while (!pendingStart_.empty()) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : pending) {
            // A behaviour enabled, disabled and enabled again before its Start is queued twice;
            // the second entry finds started_ set. One that is inactive now loses its entry, and
            // its next OnEnable queues it again.
            if (b->started_ || !b->IsActiveAndEnabled() || b->object_->destroyed_) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

template <class F>
void Engine::ForEachBehaviour(F&& f) {
    // Objects created during the pass wait for the next one; destroyed ones are only marked
    // until the end of the frame, so indices stay valid.
    size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyed_ || o->IsTemplate() || !o->ActiveInHierarchy()) continue;
        size_t components = o->components_.size();
        // The count is fixed beforehand, so components attached during the pass wait for the next
        // one, as new objects do.
        for (size_t j = 0; j < components && j < o->components_.size(); ++j) {
            Behaviour* b = o->components_[j].get();
            // A behaviour created during Update has not started yet, so it gets no LateUpdate in
            // that frame.
            if (b->started_ && b->enabled_ && b->enabledCalled_ && !o->destroyed_) f(b);
        }
    }
}

void Engine::MarkDestroyed(GameObject* object) {
    // An object already marked had its children marked at that time.
    if (object->destroyed_) return;
    object->destroyed_ = true;
    // The whole subtree is marked at once, which lets DestroyMarked recognise a root by comparing
    // an object's flag with its parent's.
    for (auto* child : object->children_) MarkDestroyed(child);
    destroyPending_ = true;
}

// A behaviour queued twice is deleted for the first entry; the second Ref then yields null and is
// skipped.
void Engine::MarkDestroyed(Behaviour* behaviour) {
    behavioursToDestroy_.push_back(behaviour);
    destroyPending_ = true;
}

void Engine::Deactivate(Behaviour* b) {
    StopRoutinesOf(b);
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
}

void Engine::Retire(Behaviour* b) {
    Deactivate(b);
    // A behaviour whose Awake never ran, for example on an object that was never active, gets no
    // OnDestroy.
    if (b->awoken_) b->OnDestroy();
}

void Engine::DestroyNow(Behaviour* b) {
    GameObject* o = b->object_;
    Retire(b);
    // The queue holds plain pointers, so the entry has to go before the component is freed below.
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), b), pendingStart_.end());
    auto& list = o->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; }), list.end());
    // Recomputed from the remaining components, since another one may carry the same kind bit.
    o->RefreshKinds();
}

// Makes the closing calls for the subtree but frees nothing; DestroyMarked deletes the objects
// after the calls for all roots are done.
void Engine::DestroyNow(GameObject* object) {
    // Children first, so a parent's OnDestroy sees a consistent subtree gone.
    auto children = object->children_;
    for (auto* child : children) DestroyNow(child);
    for (size_t i = 0; i < object->components_.size(); ++i) Retire(object->components_[i].get());
}

void Engine::DestroyMarked() {
    while (destroyPending_) {
        // Cleared first, so a behaviour marked by a callback during this round sets it again and
        // is taken in the next.
        destroyPending_ = false;
        auto behaviours = std::move(behavioursToDestroy_);
        behavioursToDestroy_.clear();
        // A behaviour whose object went first is already gone; its Ref says so.
        for (auto& ref : behaviours)
            if (Behaviour* b = ref.get(); b && !b->object_->destroyed_) DestroyNow(b);
        // Only the topmost marked objects are collected, because DestroyNow recurses. If A and its
        // child B are both marked, A is the root and B is reached through it, once.
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (o->destroyed_ && (!o->parent_ || !o->parent_->destroyed_)) roots.push_back(o.get());
        if (roots.empty()) continue;
        for (auto* root : roots) DestroyNow(root);
        for (auto* root : roots)
            if (root->parent_ && !root->parent_->destroyed_) {
                // A surviving parent must drop its pointer before the child is deleted.
                auto& siblings = root->parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
                root->parent_ = nullptr;
            }
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                           [](Behaviour* b) { return b->object_->destroyed_; }),
                            pendingStart_.end());
        // Deleting here keeps the list ordered; the destroyed objects' OnDestroy may have
        // marked more, which the next round of the loop takes.
        std::vector<std::unique_ptr<GameObject>> doomed;
        auto it = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; });
        // Moved aside and deleted only after objects_ is whole again, so destructors do not run
        // while the list is being changed.
        for (auto d = it; d != objects_.end(); ++d) doomed.push_back(std::move(*d));
        objects_.erase(it, objects_.end());
        doomed.clear();
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->ownerLife = owner->Life();
    routines_.push_back(state);
    // Runs the routine at once up to its first wait, inside the caller's call. The state is
    // already in routines_, so StopRoutinesOf finds it even if that first stretch stops its
    // owner's routines.
    Resume(state);
    return state;
}

// Runs a coroutine to its next wait or its end. At a wait it stores the condition for
// ResumeWaiting to test. At the end it logs an escaped exception, frees the coroutine and directly
// continues a parent that was waiting for it; the parent goes on after a failed child too.
void Engine::Resume(const std::shared_ptr<RoutineState>& state) {
    // Resuming a coroutine that is finished or not suspended is undefined behaviour.
    if (state->done || state->running) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (state->handle.done()) {
        state->done = true;
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::Error(std::string("a timed routine failed: ") + e.what());
            } catch (...) {
                Log::Error("a timed routine failed");
            }
        }
        state->handle.destroy();
        state->handle = {};
        if (auto parent = state->parent.lock(); parent && parent->kind == WaitKind::Nested && !parent->done) {
            parent->child.reset();
            parent->kind = WaitKind::None;
            Resume(parent);
        }
        return;
    }
    WaitRequest wait = std::move(promise.wait);
    promise.wait = {};
    state->kind = wait.kind;
    // Recorded for every kind of wait; the kind decides which of the two counters is compared.
    state->waitFrame = frame_;
    state->waitStep = fixedStep_;
    switch (wait.kind) {
        case WaitKind::Seconds: state->resumeAt = time + wait.seconds; break;
        case WaitKind::SecondsRealtime: state->resumeAt = unscaledTime + wait.seconds; break;
        case WaitKind::Until: state->until = std::move(wait.until); break;
        case WaitKind::Nested: {
            auto child = std::make_shared<RoutineState>();
            child->handle = Routine::Handle::from_address(wait.nested.address());
            // The child shares the owner, so stopping the owner's routines or losing the owner
            // ends both levels.
            child->owner = state->owner;
            child->ownerLife = state->ownerLife;
            child->parent = state;
            state->child = child;
            routines_.push_back(child);
            // The parent's wait is fully recorded and its `running` is false by now, so a child
            // that ends without waiting can resume the parent from inside this call.
            Resume(child);
            break;
        }
        default: break;
    }
}

void Engine::ResumeWaiting(WaitKind kind) {
    // Resumed routines may start others, which changes routines_. Those new ones are not in the
    // copy and wait for a later pass.
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->done || s->kind != kind) continue;
        if (s->ownerLife.expired()) {
            Stop(s);
            continue;
        }
        bool due = false;
        switch (kind) {
            case WaitKind::Seconds: due = frame_ > s->waitFrame && time + TIME_EPSILON >= s->resumeAt; break;
            case WaitKind::SecondsRealtime:
                due = frame_ > s->waitFrame && unscaledTime + TIME_EPSILON >= s->resumeAt;
                break;
            // A routine resumed by the Seconds pass of frame 7 that then waits one frame has
            // waitFrame 7. The Frame pass of the same frame finds 7 > 7 false, so it continues in
            // frame 8.
            case WaitKind::Frame: due = frame_ > s->waitFrame; break;
            case WaitKind::Until: {
                if (frame_ <= s->waitFrame) break;
                // Held outside the state while it runs, so a condition that stops its own
                // routine does not destroy itself mid-call; kept only while the wait goes on.
                auto until = std::move(s->until);
                due = !until || until();
                if (!due && !s->done) s->until = std::move(until);
                break;
            }
            case WaitKind::EndOfFrame: due = true; break;
            // Counted in steps because one frame may run several, and a routine may continue after
            // each.
            case WaitKind::FixedUpdate: due = fixedStep_ > s->waitStep; break;
            default: break;
        }
        if (due) {
            s->kind = WaitKind::None;
            Resume(s);
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }),
                    routines_.end());
}

// Ends a routine and those nested in it without resuming a parent. Inner coroutines are destroyed
// before the outer one, whose locals they may refer to. The state stays in routines_ until
// ResumeWaiting sweeps it, so callers can loop over the list meanwhile.
void Engine::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    state->done = true;
    state->until = nullptr;  // released now, not when the state is next swept
    if (state->child) Stop(state->child);
    // A coroutine that stops itself is still executing; its frame is freed later, by Resume if it
    // runs to its end or else by the state's destructor.
    if (state->handle && !state->running) {
        state->handle.destroy();
        state->handle = {};
    }
}

void Engine::StopRoutinesOf(Behaviour* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) Stop(s);
}

// ---------------------------------------------------------------- screens

void Engine::LoadScreen(const std::string& name) {
    // Takes the same path as a background load but counts the loading frames as already spent, so
    // the current screen lives on until ActivatePendingScreen runs.
    auto load = LoadScreenAsync(name);
    load->framesLoading = loadFrames;
}

std::shared_ptr<ScreenLoad> Engine::LoadScreenAsync(const std::string& name) {
    auto load = std::make_shared<ScreenLoad>();
    load->screen = name;
    // There is one slot: a new request replaces a pending one, whose ScreenLoad then makes no
    // further progress.
    pendingLoad_ = load;
    return load;
}

void Engine::LoadScreenNow(const std::string& name) {
    LoadScreen(name);
    ActivatePendingScreen();
}

void Engine::UnloadScreen() {
    for (auto& o : objects_)
        if (!o->IsKept()) MarkDestroyed(o.get());
    // Deletes at once rather than at the end of the frame, so the next layout does not meet the
    // old screen's objects. Pointers to them are invalid afterwards.
    DestroyMarked();
}

// Advances the pending load by one frame and activates it when ready. With loadFrames 3 and a
// count starting at 0, progress reads 0.3, 0.6 and 0.9; the third call activates, or progress
// stays at 0.9 until activation is allowed.
void Engine::ActivatePendingScreen() {
    if (!pendingLoad_) return;
    auto load = pendingLoad_;
    if (load->framesLoading < loadFrames) ++load->framesLoading;
    load->progress = loadFrames > 0 ? std::min(0.9f, 0.9f * float(load->framesLoading) / float(loadFrames)) : 0.9f;
    if (load->framesLoading < loadFrames || !load->allowSceneActivation) return;
    // Emptied before the layout and callbacks run, so a load they request is kept for a later
    // frame. A name that is not found drops the request and leaves the current screen in place.
    pendingLoad_.reset();
    const ScreenLayout* layout = Screens::Find(load->screen);
    if (!layout) {
        Log::Error("no screen is named \"" + load->screen + "\"");
        return;
    }
    UnloadScreen();
    screen_ = load->screen;
    (*layout)();
    load->progress = 1;
    load->isDone = true;
    auto callbacks = std::move(load->completed);
    for (auto& cb : callbacks) cb();
}

// ---------------------------------------------------------------- the frame

void Engine::Post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

// Takes the whole list under the lock and runs it unlocked, so posted work may itself call Post
// without deadlock; that addition runs in the next frame.
void Engine::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postMutex_);
        work.swap(posted_);
    }
    for (auto& w : work) w();
}

void Engine::PollInput() {
    auto& in = input_;
    for (int b = 0; b < 2; ++b) in.pressed[b] = in.released[b] = false;
    in.edges.clear();
    in.keysDown.clear();
    in.keysUp.clear();
    in.keysDownWithShift.clear();
    in.text.clear();
    auto* source = Platform().input;
    if (!source) return;
    std::vector<InputEvent> events;
    source->Poll(events);
    // A second press while held (a touch echoing a mouse) or a release while up changes nothing.
    auto button = [&](int b, bool down, Vec2 at) {
        in.position = at;
        if (in.held[b] == down) return;
        in.held[b] = down;
        (down ? in.pressed[b] : in.released[b]) = true;
        (down ? in.pressPosition[b] : in.releasePosition[b]) = at;
        // Keeps the order of changes. A press and release within one frame set both pressed and
        // released while held ends false, and only the edges tell which came first.
        in.edges.push_back({b, down, at});
    };
    for (auto& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown: button(0, true, e.position); break;
            case InputEvent::Type::PointerMove: in.position = e.position; break;
            case InputEvent::Type::PointerUp: button(0, false, e.position); break;
            case InputEvent::Type::SecondaryDown: button(1, true, e.position); break;
            case InputEvent::Type::SecondaryUp: button(1, false, e.position); break;
            case InputEvent::Type::KeyDown:
                // A repeated KeyDown for a key still held is not a new press.
                if (!in.keysHeld.count(e.key)) in.keysDown.insert(e.key);
                if (in.keysHeld.count(Key::Shift) && e.key != Key::Shift) in.keysDownWithShift.insert(e.key);
                in.keysHeld.insert(e.key);
                break;
            case InputEvent::Type::KeyUp:
                if (in.keysHeld.erase(e.key)) in.keysUp.insert(e.key);
                break;
            case InputEvent::Type::Text: in.text += e.text; break;
            case InputEvent::Type::Quit: quit_ = true; break;
        }
    }
    // Tested after all events, so it reflects the pointer's last position in this frame.
    in.topUI = detail::TopInterfaceElementAt(*this, in.position);
    in.overUI = in.topUI != nullptr;
}

void Engine::Frame() {
    ++frame_;
    double delta = Platform().clock ? Platform().clock->FrameDelta() : 0.0;
    unscaledDeltaTime = float(delta);
    unscaledTime += delta;
    // The cap applies to game time only. At timeScale 1 a stall of 2 s advances it by 1/3 s, about
    // 16 physics steps, while unscaledTime gains the full 2 s.
    double scaled = std::min(delta, double(maximumDeltaTime)) * timeScale;

    PollInput();
    RunPosted();
    KeyboardFocus::Update(*this);

    // Physics steps at a fixed 0.02 s of game time.
    fixedAccumulator_ += scaled;
    // Steps count time from here. A 0.05 s frame starting at 1.0 with an empty accumulator runs
    // steps at 1.02 and 1.04; Update then sees 1.05, and 0.01 s is carried over.
    double fixedTimeBase = time;
    int steps = 0;
    while (fixedAccumulator_ + TIME_EPSILON >= Time::FIXED_DELTA_TIME) {
        fixedAccumulator_ -= Time::FIXED_DELTA_TIME;
        ++steps;
        ++fixedStep_;
        RunPendingStarts();
        deltaTime = Time::FIXED_DELTA_TIME;
        time = fixedTimeBase + steps * double(Time::FIXED_DELTA_TIME);
        ForEachBehaviour([](Behaviour* b) { b->FixedUpdate(); });
        ResumeWaiting(WaitKind::FixedUpdate);
    }
    // The tolerance can let a step run a hair early and leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    time = fixedTimeBase + scaled;
    deltaTime = float(scaled);

    RunPendingStarts();
    ForEachBehaviour([](Behaviour* b) { b->Update(); });
    ResumeWaiting(WaitKind::Seconds);
    ResumeWaiting(WaitKind::SecondsRealtime);
    ResumeWaiting(WaitKind::Frame);
    ResumeWaiting(WaitKind::Until);
    tweens_->Advance(float(scaled), unscaledDeltaTime);
    ForEachBehaviour([](Behaviour* b) { b->LateUpdate(); });
    Draw();
    ResumeWaiting(WaitKind::EndOfFrame);
    if (auto* audio = Platform().audio) audio->Update();
    // Comes after the last pass over the behaviours, whose loops rely on objects staying in place.
    DestroyMarked();
    ActivatePendingScreen();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) Frame();
}

// Unlike RunFrames, a quit request does not end the loop. The condition is tested once more after
// the last frame.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame();
    }
    return condition();
}

void Engine::RunSeconds(double seconds) {
    // Measured in unscaled time, so timeScale and the cap on long frames do not change the
    // duration. It needs a clock that advances.
    double end = unscaledTime + seconds;
    while (unscaledTime + TIME_EPSILON < end && !quit_) Frame();
}

void Engine::Draw() { detail::DrawScene(*this); }

}  // namespace pb
