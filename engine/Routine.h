// Timed routines as C++20 coroutines. A behaviour starts one with StartRoutine; inside, the
// routine waits with co_await:
//
//     Routine Settle() {
//         co_await WaitForSeconds(ownDelay);
//         targetPos = grid->gameObject()->Position();
//     }
//
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, WaitForEndOfFrame,
// WaitForFixedUpdate, WaitUntil(condition), and another Routine (runs it, resumes when it ends).
//
// gcc 12 destroys a lambda (or brace-made) temporary twice when it is created inside a co_await
// expression: a capture with a destructor, such as a shared_ptr, loses one count too many and its
// object is freed while still in use. So a condition that owns something is named first and passed
// by name; WaitUntil refuses, at compile time, a temporary condition that has a destructor:
//
//     auto answered = [request] { return request->IsDone(); };
//     co_await WaitUntil(answered);
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace pb {

enum class WaitKind { None, Seconds, SecondsRealtime, Frame, EndOfFrame, FixedUpdate, Until, Nested };

class Routine;

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> until;
    std::coroutine_handle<> nested;  // the routine awaited, when kind is Nested
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return bool(handle_); }

    // co_await on a Routine inside a routine: run it nested.
    bool await_ready() const noexcept { return !handle_; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) {
        waiting.promise().wait = WaitRequest{WaitKind::Nested, 0, {}, Release()};
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) {
        waiting.promise().wait = std::move(request);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first frame whose game time is at least `seconds` later (and never in the
// frame it was asked in).
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {{WaitKind::Seconds, seconds, {}, {}}}; }
// The same, in real time: goes on while the game is paused.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {{WaitKind::SecondsRealtime, seconds, {}, {}}};
}
// Resumes in the next frame, after Update.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::Frame, 0, {}, {}}}; }
// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}, {}}}; }
// Resumes after the next physics step.
inline detail::WaitAwaiter WaitForFixedUpdate() { return {{WaitKind::FixedUpdate, 0, {}, {}}}; }
// Checked once a frame from the next frame on; resumes when the condition holds. The condition is
// copied here, inside the call, so nothing it owns is a temporary of the co_await expression.
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition&& condition) {
    static_assert(std::is_lvalue_reference_v<Condition> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
                  "name a condition that owns something before co_await, and pass it by name: "
                  "gcc 12 destroys such a temporary twice (see the top of engine/Routine.h)");
    return {{WaitKind::Until, 0, std::function<bool()>(condition), {}}};
}

// A started routine, for StopRoutine. Empty once the routine has ended.
struct RoutineState;
using RoutineHandle = std::weak_ptr<RoutineState>;

}  // namespace pb
