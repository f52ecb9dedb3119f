#pragma once
// The device's host activity through JNI: the activity the engine's Android
// player holds, its methods looked up by name and called with Java strings.
// Built only for Android.
#if defined(__ANDROID__)
#include <jni.h>

#include <memory>

#include "game/platform/HostActivity.h"

namespace Game {

class JniHostActivity : public HostActivity {
public:
    // The player's current activity; null (and a console line) when it cannot be had.
    static std::unique_ptr<JniHostActivity> FromPlayer();
    ~JniHostActivity() override;
    JniHostActivity(const JniHostActivity&) = delete;
    JniHostActivity& operator=(const JniHostActivity&) = delete;

    void Call(std::string_view method, const std::vector<std::string>& args) override;

private:
    explicit JniHostActivity(jobject activity) : activity_(activity) {}

    jobject activity_;  // a global reference
};

}  // namespace Game
#endif
