/*
 * Keeps one entry per started sequence and drives it through the innermost suspended coroutine of
 * its chain. Start runs a sequence to its first wait; ResumeWaiting and ResumeEndOfFrame later
 * resume those whose wait is over. Stopping only marks an entry: RemoveFinished destroys frames
 * and erases entries, and only at depth_ 0, since game code running inside a resume may start or
 * stop sequences, itself included.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence seq, std::string name) {
    if (!seq.valid() || seq.done()) return {};
    if (name.empty()) name = seq.name();
    Entry e{nextId_++, seq.release(), WeakRef<Component>(owner), std::move(name)};
    // The running sequence may start others and reallocate entries_, so the id is kept apart from
    // the entry.
    const uint64_t id = e.id;
    entries_.push_back(std::move(e));
    // Run at once up to the first wait, as the script reads.
    Resume(entries_.back());
    RemoveFinished();
    return {id};
}

void SequenceScheduler::Stop(SequenceHandle h) {
    for (auto& e : entries_)
        if (e.id == h.id) e.stopped = true;
    RemoveFinished();
}

void SequenceScheduler::StopAllOwnedBy(const Component* owner) {
    // An owner already destroyed reads as null and no longer matches its pointer here;
    // ResumeWaiting stops such entries.
    for (auto& e : entries_)
        if (e.owner.get() == owner) e.stopped = true;
    RemoveFinished();
}

void SequenceScheduler::StopAll() {
    for (auto& e : entries_) e.stopped = true;
    RemoveFinished();
}

bool SequenceScheduler::Ready(const Sequence::promise_type& p) {
    const auto& t = Time::state();
    switch (p.kind) {
        case Sequence::WaitKind::None: return true;
        // The frame test makes Wait(0) resume in a later frame, and the epsilon absorbs rounding:
        // a wait until 0.5 ends at 0.4999995.
        case Sequence::WaitKind::Scaled: return t.frameCount > p.frame && t.time + kTimeEpsilon >= p.until;
        case Sequence::WaitKind::Unscaled: return t.frameCount > p.frame && t.unscaledTime + kTimeEpsilon >= p.until;
        case Sequence::WaitKind::NextFrame: return t.frameCount > p.frame;
        case Sequence::WaitKind::Until: return t.frameCount > p.frame && (!p.predicate || p.predicate());
        // These two are resumed elsewhere: by ResumeEndOfFrame, and by the child's FinalAwaiter
        // when it ends.
        case Sequence::WaitKind::EndOfFrame:
        case Sequence::WaitKind::Child: return false;
    }
    return false;
}

void SequenceScheduler::Resume(Entry& e) {
    auto root = e.root;
    auto leaf = root.promise().leaf ? root.promise().leaf : root;
    leaf.promise().kind = Sequence::WaitKind::None;
    const std::string name = e.name;  // `e` may move while the sequence starts others
    ++depth_;
    leaf.resume();
    --depth_;
    // A child's error gets here only if no parent up the chain caught it.
    if (root.done() && root.promise().error) {
        try {
            std::rethrow_exception(root.promise().error);
        } catch (const std::exception& ex) {
            Log::Error("Sequence '{}' ended by an error: {}", name, ex.what());
        } catch (...) {
            Log::Error("Sequence '{}' ended by an unknown error", name);
        }
    }
}

void SequenceScheduler::ResumeWaiting() {
    // A WaitUntil condition runs game code that may stop or start sequences:
    // entries stay in place (and frames alive) until the whole pass is over.
    ++depth_;
    const size_t count = entries_.size();  // sequences started now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.root.done()) continue;
        if (!e.owner) { e.stopped = true; continue; }
        auto leaf = e.root.promise().leaf ? e.root.promise().leaf : e.root;
        // The condition in Ready may start sequences and reallocate entries_, leaving e dangling,
        // or stop this very entry; hence the fresh lookups by index.
        if (Ready(leaf.promise()) && !entries_[i].stopped) Resume(entries_[i]);
    }
    --depth_;
    RemoveFinished();
}

void SequenceScheduler::ResumeEndOfFrame() {
    ++depth_;
    // Sequences started during the pass lie beyond count, so their end-of-frame wait lasts until
    // the next call.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.root.done() || !e.owner) continue;
        auto leaf = e.root.promise().leaf ? e.root.promise().leaf : e.root;
        if (leaf.promise().kind == Sequence::WaitKind::EndOfFrame) Resume(e);
    }
    --depth_;
    RemoveFinished();
}

void SequenceScheduler::RemoveFinished() {
    if (depth_ > 0) return;  // a sequence is on the stack; its frame must stay
    // remove_if calls this once per entry, so each frame is destroyed once; entries left behind by
    // the moves hold plain handles that free nothing.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped && !e.root.done()) return false;
        e.root.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

size_t SequenceScheduler::runningCount() const {
    // Entries stopped during a resume may still be listed, so they are filtered out.
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped && !e.root.done(); });
}

bool SequenceScheduler::IsRunning(SequenceHandle h) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == h.id && !e.stopped && !e.root.done(); });
}

}  // namespace engine
