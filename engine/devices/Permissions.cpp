/*
 * Queues permission requests and delivers their answers from OnUpdate. The answer is chosen when
 * Request runs, so a later SetAnswer does not alter a queued request; a held one waits until
 * AnswerHeld releases it for the next OnUpdate.
 */
#include "engine/devices/Permissions.h"

#include "engine/core/Engine.h"

namespace engine {

Permissions* Permissions::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Permissions>() : nullptr;
}

void Permissions::Request(const std::string& name, Callback callback) {
    requests_.push_back(name);
    const auto it = answers_.find(name);
    const Answer answer = it == answers_.end() ? Answer::Grant : it->second;
    pending_.push_back({name, std::move(callback), answer == Answer::Grant, answer == Answer::Hold});
}

bool Permissions::IsGranted(const std::string& name) const {
    const auto it = granted_.find(name);
    return it != granted_.end() && it->second;
}

void Permissions::SetAnswer(const std::string& name, Answer answer) { answers_[name] = answer; }

void Permissions::AnswerHeld(const std::string& name, bool granted) {
    for (auto& p : pending_) {
        if (p.name != name || !p.held) continue;
        p.held = false;
        p.granted = granted;
    }
}

void Permissions::OnUpdate(Engine&) {
    // Callbacks may ask again; those requests are answered on a later frame.
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (auto& p : pending_) (p.held ? waiting : due).push_back(std::move(p));
    // The queue is replaced before any callback runs, so a request made inside one lands in
    // pending_ without disturbing the loop over due.
    pending_ = std::move(waiting);
    for (auto& p : due) {
        // Stored before the callback, which can then already see the answer through IsGranted.
        granted_[p.name] = p.granted;
        if (p.callback) p.callback(p.granted);
    }
}

}  // namespace engine
