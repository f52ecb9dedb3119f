#pragma once
// Timed sequences: C++20 coroutines that read like a script.
//
//   Sequence Door::IE_Open() {
//       PlaySound();
//       co_await Wait(0.5f);      // scaled seconds; 0 resumes next frame
//       co_await IE_Swing();      // runs another sequence and waits for it
//   }
//   StartSequence(IE_Open());     // on a component; starts at once, logged as "IE_Open"
//
// A Sequence owns its coroutine frame and is move-only. Destroying it destroys
// the frame where it is suspended, so clean-up belongs in RAII guards. A
// sequence made and dropped never runs, so the compiler refuses to drop one.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Unscaled, NextFrame, EndOfFrame, Until, Child };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;
        int64_t frame = 0;
        std::function<bool()> predicate;
        Handle parent;    // the sequence awaiting this one
        Handle root;      // the outermost sequence of the chain
        Handle leaf;      // on the root: the innermost sequence now suspended
        std::exception_ptr error;
        // Made inside the coroutine, so this is where the coroutine was written.
        std::source_location origin;

        explicit promise_type(std::source_location where = std::source_location::current()) : origin(where) {}
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }
    // The coroutine's function name ("IE_Open"); empty without a coroutine.
    std::string name() const;

    // Awaiting a sequence runs it as a child and resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable that records what the suspended sequence waits for.
struct WaitFor {
    Sequence::WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which `seconds` of scaled time have passed.
inline WaitFor Wait(float seconds) { return {Sequence::WaitKind::Scaled, seconds, {}}; }
// The same in real time, unaffected by the time scale.
inline WaitFor WaitRealtime(float seconds) { return {Sequence::WaitKind::Unscaled, seconds, {}}; }
inline WaitFor NextFrame() { return {Sequence::WaitKind::NextFrame, 0, {}}; }
// Resumes at the end of this frame, after rendering.
inline WaitFor EndOfFrame() { return {Sequence::WaitKind::EndOfFrame, 0, {}}; }
// Checked once a frame from the next frame on. The condition reaches the
// sequence's locals by reference ([&done], [this]): they live in the sequence's
// frame for as long as it waits. One that holds a copy of a local is refused,
// because GCC 12 destroys such a copy twice inside a co_await expression (a
// use-after-free that only the sanitizer build shows).
template <class Condition>
WaitFor WaitUntil(Condition&& condition) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<Condition>>,
                  "WaitUntil: capture by reference ([&x] or [this]); a copied capture is destroyed twice in co_await");
    return {Sequence::WaitKind::Until, 0, std::function<bool()>(std::forward<Condition>(condition))};
}

}  // namespace engine
