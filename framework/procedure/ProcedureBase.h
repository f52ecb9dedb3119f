#pragma once
// One state of the game's flow. The manager calls the steps; a procedure moves
// the flow on with owner.ChangeState from its enter or update step.
#include <string>

namespace framework {

class ProcedureManager;

class ProcedureBase {
public:
    virtual ~ProcedureBase() = default;

    // The name it was registered under.
    const std::string& name() const { return name_; }

    virtual void OnInit(ProcedureManager& owner) {}
    virtual void OnEnter(ProcedureManager& owner) {}
    virtual void OnUpdate(ProcedureManager& owner, float elapsed, float realElapsed) {}
    virtual void OnLeave(ProcedureManager& owner, bool isShutdown) {}
    virtual void OnDestroy(ProcedureManager& owner) {}

private:
    friend class ProcedureManager;
    std::string name_;
};

}  // namespace framework
