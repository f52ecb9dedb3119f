#pragma once
// Asking the player (on a phone, the system) for the camera or the
// microphone. The answer always comes on a later frame step, as a phone's
// dialog does, never inside Request. The desktop grants everything; tests
// choose each answer, or hold it back and give it later.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Permissions : public EngineSystem {
public:
    static constexpr const char* kCamera = "android.permission.CAMERA";
    static constexpr const char* kMicrophone = "android.permission.RECORD_AUDIO";

    enum class Answer { Grant, Deny, Hold };
    using Callback = std::function<void(bool granted)>;

    static Permissions* current();

    // `callback` gets the answer in a later frame's update step.
    void Request(const std::string& name, Callback callback);
    bool IsGranted(const std::string& name) const;

    // How later requests of `name` are answered (Grant unless told otherwise).
    void SetAnswer(const std::string& name, Answer answer);
    // Answers the requests of `name` that are held back.
    void AnswerHeld(const std::string& name, bool granted);
    // Every request in order, for tests and the automation protocol.
    const std::vector<std::string>& requests() const { return requests_; }

    void OnUpdate(Engine&) override;

private:
    struct Pending {
        std::string name;
        Callback callback;
        bool granted = false;
        bool held = false;
    };

    std::map<std::string, Answer> answers_;
    std::map<std::string, bool> granted_;
    std::vector<Pending> pending_;
    std::vector<std::string> requests_;
};

}  // namespace engine
