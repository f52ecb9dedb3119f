#pragma once
// What the story HUD's photo controls ask of chapter A's photo booth. The
// booth registers itself while it runs; its registration ends when it goes
// (or when it says so), so the HUD never reaches a booth that is gone.
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Game {

class PhotoGame {
public:
    // Renders `camera` into a photo of `pixels` and hands it to the HUD's popup.
    virtual void TakePhoto(engine::Camera* camera, engine::Rect pixels) = 0;
    // The next of the device's cameras.
    virtual void ChangeCamera() = 0;
    // Puts the last photo in the device's gallery; false when it could not be saved.
    virtual bool SavePhoto() = 0;

    // The booth that runs now, or null.
    static PhotoGame* Running() { return running_; }

protected:
    PhotoGame() = default;
    // A copy is a different booth: it is not registered by being copied.
    PhotoGame(const PhotoGame&) {}
    PhotoGame& operator=(const PhotoGame&) { return *this; }
    virtual ~PhotoGame() { StopRunning(); }

    void StartRunning() { running_ = this; }
    // Only the registered booth clears the registration.
    void StopRunning() {
        if (running_ == this) running_ = nullptr;
    }

private:
    static inline PhotoGame* running_ = nullptr;
};

}  // namespace Game
