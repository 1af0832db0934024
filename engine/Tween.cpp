/*
 * Animates values over time. The Tweens functions build a state whose begin reads the start value
 * and whose apply writes the blended one, and give it to the current engine's manager, which moves
 * it on in Advance. The returned TweenRef shares that state, so its setters still shape the tween
 * after it was added. Ending a tween only marks it killed; Advance removes it later.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace pb {

constexpr float TIME_EPSILON = 1e-5f;

// Like the other setters, this does nothing on an empty reference and returns the same reference
// for chaining.
TweenRef& TweenRef::SetDelay(float s) {
    if (state_) state_->delay = s;
    return *this;
}
TweenRef& TweenRef::SetEase(Ease e) {
    if (state_) state_->ease = e;
    return *this;
}
TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    if (state_) {
        state_->loops = count;
        state_->loopType = type;
    }
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> cb) {
    if (state_) state_->onComplete = std::move(cb);
    return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void(float)> cb) {
    if (state_) state_->onUpdate = std::move(cb);
    return *this;
}
TweenRef& TweenRef::SetUnscaled(bool u) {
    if (state_) state_->unscaled = u;
    return *this;
}
// Once the object's life has expired, Advance drops the tween without calling its callbacks. A
// null object leaves an earlier link as it was.
TweenRef& TweenRef::SetLink(const Object* object) {
    if (state_ && object) {
        state_->hasLink = true;
        state_->link = object->Life();
    }
    return *this;
}
TweenRef& TweenRef::SetTarget(const void* target) {
    if (state_) state_->target = target;
    return *this;
}
bool TweenRef::IsActive() const { return state_ && !state_->killed; }

// Puts the tween at its final value and calls its callbacks. The killed mark is set before they
// run, so a callback that kills the same tween does not finish it twice.
static void Finish(TweenState& s) {
    if (s.killed) return;
    // A tween completed before its first step has not read its start value yet, and apply needs
    // it.
    if (!s.started && s.begin) s.begin();
    s.started = true;
    // An even number of yoyo passes ends where it began: with 2 loops the tween goes there and
    // back, so the end is 0.
    bool yoyoBack = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    float end = yoyoBack ? 0.f : 1.f;
    if (s.apply) s.apply(Evaluate(s.ease, end));
    s.killed = true;
    if (s.onUpdate) s.onUpdate(end);
    if (s.onComplete) s.onComplete();
}

void TweenRef::Kill(bool complete) {
    if (!state_ || state_->killed) return;
    if (complete)
        Finish(*state_);
    else
        state_->killed = true;
}

// New tweens wait in added_ until the next Advance. The caller can chain setters before the first
// step, and a callback can add tweens without changing the list being walked.
TweenRef TweenManager::Add(std::shared_ptr<TweenState> state) {
    added_.push_back(state);
    return TweenRef(std::move(state));
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    tweens_.insert(tweens_.end(), added_.begin(), added_.end());
    added_.clear();
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto s = tweens_[i];
        if (s->killed) continue;
        if (s->hasLink && s->link.expired()) {
            s->killed = true;
            continue;
        }
        float dt = s->unscaled ? unscaledDelta : scaledDelta;
        if (s->delay > 0) {
            s->delay -= dt;
            if (s->delay > TIME_EPSILON) continue;
            // The part of the frame beyond the delay goes to the animation: a delay of 0.010 and a
            // step of 0.016 leave 0.006.
            dt = -s->delay;
            s->delay = 0;
        }
        // The start value is read only now, after the delay, so changes made to the object while
        // waiting are taken in.
        if (!s->started) {
            s->started = true;
            if (s->begin) s->begin();
        }
        s->elapsed += dt;
        // The small tolerance keeps rounding in the summed steps from costing an extra frame.
        if (s->duration <= 0 || s->elapsed + TIME_EPSILON >= s->duration) {
            // A negative count repeats until killed; 0 and 1 both give a single pass.
            bool more = s->loops < 0 || s->loopsDone + 1 < s->loops;
            if (!more) {
                Finish(*s);
                continue;
            }
            ++s->loopsDone;
            // The overshoot carries into the next pass, so loops keep time: 0.52 elapsed of 0.5
            // starts it at 0.02.
            s->elapsed = s->duration > 0 ? std::max(0.f, s->elapsed - s->duration) : 0.f;
        }
        float t = s->duration > 0 ? s->elapsed / s->duration : 1.f;
        // Every second yoyo pass runs backwards: 0.25 of the way in, t is 0.75. The turn comes
        // before easing, so the curve is retraced.
        if (s->loopType == LoopType::Yoyo && s->loopsDone % 2 == 1) t = 1.f - t;
        float eased = Evaluate(s->ease, t);
        if (s->apply) s->apply(eased);
        if (s->onUpdate) s->onUpdate(eased);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->killed; }), tweens_.end());
}

void TweenManager::Kill(const void* target, bool complete) {
    // Tweens without a target hold null here, and a null argument would otherwise match all of
    // them.
    if (!target) return;
    // Works on a copy, because a completion callback may add tweens and grow added_ during the
    // walk. Waiting tweens are included, so one created this frame can be killed too.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& s : all)
        if (s->target == target && !s->killed) TweenRef(s).Kill(complete);
}

namespace Tweens {
namespace {

template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
pb::Color Lerp(const pb::Color& a, const pb::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::shared_ptr<TweenState> NewState(const Object* link, const void* target, float duration) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration;
    s->target = target;
    if (link) {
        s->hasLink = true;
        s->link = link->Life();
    }
    return s;
}

// A tween of a value read from and written to an object, captured when the delay ends.
template <class V, class Get, class Set>
TweenRef Make(const Object* link, const void* target, float duration, V to, Get get, Set set) {
    auto s = NewState(link, target, duration);
    // begin and apply are separate closures, so the start value lives in storage they share.
    auto from = std::make_shared<V>();
    s->begin = [from, get] { *from = get(); };
    s->apply = [from, to, set](float t) { set(Lerp(*from, to, t)); };
    return Engine::Current().tweens().Add(s);
}

// Jolts the position or rotation around its rest value, with a new random offset about vibrato
// times a second, fading out towards the end.
TweenRef Shake(GameObject* o, float duration, Vec3 strength, int vibrato, bool rotation) {
    auto s = NewState(o, o, duration);
    s->ease = Ease::Linear;
    auto rest = std::make_shared<Vec3>();
    auto offset = std::make_shared<Vec3>();
    auto lastSlot = std::make_shared<int>(-1);
    s->begin = [o, rest, rotation] { *rest = rotation ? o->localEulerAngles : o->localPosition; };
    s->apply = [=](float t) {
        // Numbers the jolts: with duration 0.5 and vibrato 20, t = 0.5 falls in slot 5. The offset
        // is drawn again only when the slot changes, whatever the frame rate.
        int slot = int(t * duration * float(std::max(1, vibrato)));
        if (slot != *lastSlot) {
            *lastSlot = slot;
            auto* random = Platform().random;
            auto r = [&] { return random ? random->Range(-1.f, 1.f) : 0.f; };
            *offset = {strength.x * r(), strength.y * r(), strength.z * r()};
        }
        // The offset shrinks as t grows, to 75% at t = 0.25, and the last step writes the exact
        // rest value so that no drift remains.
        Vec3 v = t >= 1.f ? *rest : *rest + *offset * (1.f - t);
        (rotation ? o->localEulerAngles : o->localPosition) = v;
    };
    return Engine::Current().tweens().Add(s);
}

}  // namespace

TweenRef Move(GameObject* o, Vec3 to, float duration) {
    return Make(o, o, duration, to, [o] { return o->Position(); }, [o](Vec3 v) { o->SetPosition(v); });
}
TweenRef MoveLocal(GameObject* o, Vec3 to, float duration) {
    return Make(o, o, duration, to, [o] { return o->localPosition; }, [o](Vec3 v) { o->localPosition = v; });
}
TweenRef Scale(GameObject* o, Vec3 to, float duration) {
    return Make(o, o, duration, to, [o] { return o->localScale; }, [o](Vec3 v) { o->localScale = v; });
}
TweenRef Rotate(GameObject* o, Vec3 to, float duration) {
    // Angles are blended as plain numbers, not by the shorter turn: from 350 to 10 the halfway
    // value is 180.
    return Make(o, o, duration, to, [o] { return o->localEulerAngles; }, [o](Vec3 v) { o->localEulerAngles = v; });
}
TweenRef ShakePosition(GameObject* o, float duration, Vec3 strength, int vibrato) {
    return Shake(o, duration, strength, vibrato, false);
}
TweenRef ShakeRotation(GameObject* o, float duration, Vec3 strength, int vibrato) {
    return Shake(o, duration, strength, vibrato, true);
}
TweenRef Color(Graphic* g, pb::Color to, float duration) {
    return Make(g, g, duration, to, [g] { return g->color; }, [g](pb::Color c) { g->color = c; });
}
TweenRef Fade(Graphic* g, float alpha, float duration) {
    // Writes the alpha alone, so the other channels can change meanwhile.
    return Make(g, g, duration, alpha, [g] { return g->color.a; }, [g](float a) { g->color.a = a; });
}
TweenRef AnchorPos(UIElement* e, Vec2 to, float duration) {
    return Make(e, e, duration, to, [e] { return e->anchoredPosition; }, [e](Vec2 v) { e->anchoredPosition = v; });
}
TweenRef Volume(AudioSource* a, float to, float duration) {
    return Make(a, a, duration, to, [a] { return a->volume; }, [a](float v) { a->volume = v; });
}
// Has no target or link of its own, so Kill by target finds it only after SetTarget, and no
// object's end stops it unless SetLink is called.
TweenRef Value(float from, float to, float duration, std::function<void(float)> onStep) {
    auto s = NewState(nullptr, nullptr, duration);
    s->apply = [from, to, onStep = std::move(onStep)](float t) {
        if (onStep) onStep(from + (to - from) * t);
    };
    return Engine::Current().tweens().Add(s);
}
void Kill(const void* target, bool complete) { Engine::Current().tweens().Kill(target, complete); }

}  // namespace Tweens
}  // namespace pb
