#pragma once
// The procedure state machine: procedures registered by name, exactly one
// current once started, and the data store they share. A change asked for
// inside a step takes effect when that step returns (the old procedure leaves,
// then the new one enters), so a step never runs on a procedure that is no
// longer current; a change asked for while entering is carried out right after.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/procedure/ProcedureBase.h"
#include "framework/procedure/ProcedureData.h"

namespace framework {

class ProcedureManager {
public:
    ProcedureManager() = default;
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;
    ~ProcedureManager();

    // Registers a procedure under `name`; null (and an error) for a name taken.
    template <class T, class... Args>
    T* Add(std::string name, Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = p.get();
        return Register(std::move(name), std::type_index(typeid(T)), std::move(p)) ? raw : nullptr;
    }
    // Initialises every procedure, then enters `entrance`.
    void Start(std::string_view entrance);
    bool started() const { return started_; }

    template <class T>
    void ChangeState() {
        RequestChange(Find(std::type_index(typeid(T))), typeid(T).name());
    }
    void ChangeState(std::string_view name) { RequestChange(Find(name), name); }

    ProcedureBase* Get(std::string_view name) const { return Find(name); }
    template <class T>
    T* Get() const {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    ProcedureBase* current() const { return current_; }
    // Empty before the start.
    const std::string& currentName() const;
    // Scaled seconds spent in the current procedure.
    float currentTime() const { return currentTime_; }

    ProcedureData& data() { return data_; }

    // The current procedure's update step, then any change it asked for.
    void Update(float elapsed, float realElapsed);
    // Leaves the current procedure for good and lets every procedure clean up.
    void Shutdown();

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<ProcedureBase> procedure;
    };

    bool Register(std::string name, std::type_index type, std::unique_ptr<ProcedureBase> p);
    ProcedureBase* Find(std::string_view name) const;
    ProcedureBase* Find(std::type_index type) const;
    void RequestChange(ProcedureBase* next, std::string_view asked);
    void CarryOutChanges();

    std::vector<Entry> procedures_;
    ProcedureBase* current_ = nullptr;
    ProcedureBase* pending_ = nullptr;
    bool inStep_ = false;
    bool started_ = false;
    bool shutDown_ = false;
    float currentTime_ = 0;
    ProcedureData data_;
};

}  // namespace framework
