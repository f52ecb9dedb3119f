/*
 * Runs the procedures as a state machine in which every change passes through one slot, pending_.
 * RequestChange fills the slot, and CarryOutChanges empties it: at once when no step is running,
 * otherwise after the running step returns. inStep_ tells the two cases apart, and StepScope sets
 * it around the calls into procedures. Registration has to be finished before Start.
 */
#include "framework/procedure/ProcedureManager.h"

#include <utility>

#include "engine/core/Log.h"

namespace framework {

namespace {
// Marks the manager as inside a procedure step for as long as it lives.
class StepScope {
public:
    explicit StepScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring its earlier value, so a nested scope would end the
    // outer one's mark too.
    ~StepScope() { flag_ = false; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    bool& flag_;
};
}  // namespace

ProcedureManager::~ProcedureManager() = default;

bool ProcedureManager::Register(std::string name, std::type_index type, std::unique_ptr<ProcedureBase> p) {
    if (Find(name)) {
        engine::Log::Error("Procedure '{}' is already registered.", name);
        return false;
    }
    if (started_) {
        engine::Log::Error("Procedure '{}' was registered after the start; it is not used.", name);
        return false;
    }
    p->name_ = std::move(name);
    procedures_.push_back({type, std::move(p)});
    return true;
}

ProcedureBase* ProcedureManager::Find(std::string_view name) const {
    for (auto& e : procedures_)
        if (e.procedure->name() == name) return e.procedure.get();
    return nullptr;
}

// Matches the exact type given to Add; when one type is registered under two names, the first
// registered is found.
ProcedureBase* ProcedureManager::Find(std::type_index type) const {
    for (auto& e : procedures_)
        if (e.type == type) return e.procedure.get();
    return nullptr;
}

const std::string& ProcedureManager::currentName() const {
    static const std::string none;
    return current_ ? current_->name() : none;
}

void ProcedureManager::Start(std::string_view entrance) {
    if (started_) {
        engine::Log::Error("The procedures are already started.");
        return;
    }
    ProcedureBase* first = Find(entrance);
    if (!first) {
        engine::Log::Error("Entrance procedure '{}' is not registered.", entrance);
        return;
    }
    started_ = true;
    {
        // A change asked for in OnInit is only parked in pending_, and the request for the
        // entrance below then overwrites it.
        StepScope scope(inStep_);
        for (auto& e : procedures_) e.procedure->OnInit(*this);
    }
    RequestChange(first, entrance);
}

void ProcedureManager::RequestChange(ProcedureBase* next, std::string_view asked) {
    if (!next) {
        engine::Log::Error("Can not change to procedure '{}': it is not registered.", asked);
        return;
    }
    if (!started_ || shutDown_) {
        engine::Log::Error("Can not change to procedure '{}': the procedures are not running.", asked);
        return;
    }
    // There is one slot, so the last request in a step wins: asking for B and then C enters only
    // C.
    pending_ = next;
    if (!inStep_) CarryOutChanges();
}

void ProcedureManager::CarryOutChanges() {
    while (pending_) {
        // The slot is emptied before the callbacks run, so a request made in OnLeave or OnEnter
        // survives for the next round of the loop.
        ProcedureBase* next = std::exchange(pending_, nullptr);
        StepScope scope(inStep_);
        if (current_) current_->OnLeave(*this, false);
        current_ = next;
        // Reset between the two calls: OnLeave still reads the old procedure's time, OnEnter reads
        // 0.
        currentTime_ = 0;
        current_->OnEnter(*this);
    }
}

void ProcedureManager::Update(float elapsed, float realElapsed) {
    if (!current_ || shutDown_) return;
    currentTime_ += elapsed;
    {
        StepScope scope(inStep_);
        current_->OnUpdate(*this, elapsed, realElapsed);
    }
    CarryOutChanges();
}

void ProcedureManager::Shutdown() {
    if (!started_ || shutDown_) return;
    // Set before the callbacks, so that RequestChange refuses any change they ask for.
    shutDown_ = true;
    pending_ = nullptr;
    StepScope scope(inStep_);
    if (current_) current_->OnLeave(*this, true);
    for (auto& e : procedures_) e.procedure->OnDestroy(*this);
    current_ = nullptr;
}

}  // namespace framework
