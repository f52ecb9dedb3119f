#pragma once
// Chapter A's photo booth. The device camera's live picture fills a screen
// inside the booth's frame, behind a white cover that fades away once a
// camera runs; the story HUD's photo button renders the whole scene into a
// photo for its popup, which can save it to the gallery through the native
// bridge, and its switch button flips between the first two cameras. There
// is nothing to win: the child leaves through the HUD. The camera is opened
// only here and let go when the scene goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/devices/CameraSource.h"
#include "game/games/MiniGameComm.h"
#include "game/story/GameObjList.h"
#include "game/ui/PhotoGame.h"

namespace engine {
class CameraTexture;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace Game {

class Scene_Agame : public MiniGameComm, public PhotoGame {
public:
    STORY_COMPONENT(Scene_Agame)
    Scene_Agame() = default;

    // Object list positions.
    static constexpr int kCameraScreen = 1;
    static constexpr int kWhiteCover = 2;
    static constexpr engine::Vector3 kScreenPosition{1.27f, 0, 15.07f};
    static constexpr engine::Vector3 kScreenScale{10, 10, 1};
    static constexpr int kCameraWidth = 800;
    static constexpr int kCameraHeight = 800;
    static constexpr int kCameraFps = 12;
    static constexpr int kMostFramesWithoutDevice = 300;
    static constexpr float kCoverSeconds = 0.5f;
    static constexpr float kCoverFadeSeconds = 1;

    // The booth that runs now, or null.
    static Scene_Agame* init() { return dynamic_cast<Scene_Agame*>(Running()); }

    engine::WeakRef<GameObjList> objlist;
    engine::WeakRef<engine::GameObject> quad;        // the camera screen
    engine::WeakRef<engine::GameObject> white_mask;  // hides the screen while a camera starts
    std::string deviceName;
    int camerindex = 0;  // which of two cameras is next: 1 or 2; 0 with one camera
    std::shared_ptr<engine::CameraTexture> tex;
    bool HasCam = false;
    std::shared_ptr<engine::Texture> screenShot;

    void ChangeCamera() override;
    void TakePhoto(engine::Camera* camera, engine::Rect pixels) override;
    bool SavePhoto() override;
    // A camera plays and its picture is no longer covered.
    bool CameraShown() const;

protected:
    void StartGame() override;
    void OnDestroy() override;

private:
    // The cameras the platform lists to the game: none until it may use them.
    static std::vector<engine::CameraDeviceInfo> ListedDevices();
    void PlaceCameraScreen();
    void AskForCamera();
    void DrawCamera(const std::string& name);
    void ReleaseCamera();
    engine::SpriteRenderer* Cover() const;
    void SetCoverAlpha(float alpha);
    engine::Sequence IE_StartCamera();
    engine::Sequence IE_UncoverCamera();

    bool permissionAnswered_ = false;
    bool permissionGranted_ = false;
    engine::SequenceHandle uncover_;
};

}  // namespace Game
