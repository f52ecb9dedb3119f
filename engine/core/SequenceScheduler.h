#pragma once
// Runs the timed sequences of all components: resumes each one whose wait is
// over, once per frame, and ends those whose owner stopped them or went away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class SequenceScheduler {
public:
    ~SequenceScheduler();

    SequenceHandle Start(Component* owner, Sequence seq, std::string name);
    void Stop(SequenceHandle h);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();

    // Frame step 4: waits in time, frames and conditions.
    void ResumeWaiting();
    // Frame step 8: waits for the end of the frame.
    void ResumeEndOfFrame();

    size_t runningCount() const;
    bool IsRunning(SequenceHandle h) const;

private:
    struct Entry {
        uint64_t id;
        Sequence::Handle root;
        WeakRef<Component> owner;
        std::string name;
        bool stopped = false;
    };
    // Resumes the innermost suspended sequence of the entry; logs an escaping error.
    void Resume(Entry& e);
    static bool Ready(const Sequence::promise_type& p);
    void RemoveFinished();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // resumes under way; entries are only erased at depth 0
};

}  // namespace engine
