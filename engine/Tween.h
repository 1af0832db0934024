// Tweens: a value moved from where it is to where it should be over a duration, with a start
// delay, an ease curve, loops, and completion or per-step callbacks. Tweens advance once a frame
// after the routines, and stop by themselves when their target is destroyed.
//
//     Tweens::Scale(popup, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Object.h"
#include "platform/Types.h"

namespace pb {

class GameObject;
class Graphic;
class UIElement;
class AudioSource;

enum class LoopType { Restart, Yoyo };

struct TweenState;

class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    TweenRef& SetDelay(float seconds);
    TweenRef& SetEase(Ease ease);
    // count: total plays (-1 for ever).
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenRef& OnComplete(std::function<void()> callback);
    // Called after every step with the eased fraction.
    TweenRef& OnUpdate(std::function<void(float)> callback);
    // Runs in real time, through a paused game.
    TweenRef& SetUnscaled(bool unscaled = true);
    // Ties the tween to an object: it ends, without completing, when the object is destroyed.
    TweenRef& SetLink(const Object* object);
    // Kill by target groups tweens under this key (the target object by default).
    TweenRef& SetTarget(const void* target);

    bool IsActive() const;
    // Ends the tween; with complete, it jumps to its end value and runs its completion first.
    void Kill(bool complete = false);

private:
    std::shared_ptr<TweenState> state_;
};

struct TweenState {
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool killed = false;
    bool hasLink = false;
    std::weak_ptr<char> link;
    const void* target = nullptr;
    std::function<void()> begin;        // captures the start value when the delay is over
    std::function<void(float)> apply;   // writes the value for an eased fraction
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
};

class TweenManager {
public:
    TweenRef Add(std::shared_ptr<TweenState> state);
    void Advance(float scaledDelta, float unscaledDelta);
    void Kill(const void* target, bool complete = false);
    size_t ActiveCount() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::shared_ptr<TweenState>> added_;
};

namespace Tweens {
TweenRef Move(GameObject* target, Vec3 worldTo, float duration);
TweenRef MoveLocal(GameObject* target, Vec3 localTo, float duration);
TweenRef Scale(GameObject* target, Vec3 to, float duration);
TweenRef Rotate(GameObject* target, Vec3 eulerTo, float duration);  // local angles, degrees
// Shakes the local position by up to `strength` units, `vibrato` times a second, fading out,
// and leaves it where it was.
TweenRef ShakePosition(GameObject* target, float duration, Vec3 strength, int vibrato = 10);
TweenRef ShakeRotation(GameObject* target, float duration, Vec3 strength, int vibrato = 10);
TweenRef Color(Graphic* target, pb::Color to, float duration);
TweenRef Fade(Graphic* target, float alphaTo, float duration);
TweenRef AnchorPos(UIElement* target, Vec2 to, float duration);
TweenRef Volume(AudioSource* target, float to, float duration);
TweenRef Value(float from, float to, float duration, std::function<void(float)> onStep);
// Ends every tween on the target (an object, a graphic, or a key given with SetTarget).
void Kill(const void* target, bool complete = false);
}  // namespace Tweens

}  // namespace pb
