/*
 * Switches control between nested sequences and records what a suspended one waits for. The root's
 * leaf follows the innermost sequence down on each co_await of a child and back up when that child
 * ends, so the scheduler can find what to resume from the root alone.
 */
#include "engine/core/Sequence.h"

#include "engine/core/SequenceName.h"
#include "engine/core/Time.h"

namespace engine {

std::string Sequence::name() const { return handle_ ? SequenceNameOf(handle_.promise().origin.function_name()) : std::string(); }

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // Hand control back to the awaiting sequence at once.
        p.root.promise().leaf = p.parent;
        return p.parent;
    }
    // A sequence without a parent stays suspended at its end, so done() holds and its owner can
    // destroy the frame.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.parent = parent;
    child.root = parent.promise().root ? parent.promise().root : parent;
    child.root.promise().leaf = handle_;
    parent.promise().kind = WaitKind::Child;
    return handle_;
}

void Sequence::await_resume() {
    // Raises the child's error at the parent's co_await, where the script can catch it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitFor::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    const auto& t = Time::state();
    p.kind = kind;
    p.frame = t.frameCount;
    p.until = (kind == Sequence::WaitKind::Unscaled ? t.unscaledTime : t.time) + seconds;
    p.predicate = std::move(predicate);
}

}  // namespace engine
