/*
 * Shows a device camera's picture on a screen in the scene, takes photos of the scene and saves
 * them. StartGame finds the screen and its cover, then starts IE_StartCamera, which waits for the
 * permission and for a camera. The start and ChangeCamera both end in DrawCamera, which opens the
 * stream and times the fade of the cover. tex holds the open camera until ReleaseCamera stops it,
 * and screenShot keeps the latest photo between TakePhoto and SavePhoto.
 */
#include "game/games/Scene_Agame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/devices/CameraTexture.h"
#include "engine/devices/DeviceCamera.h"
#include "engine/devices/Permissions.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "game/ui/StoryuiCon.h"

namespace Game {
namespace {

constexpr int kIntroPlotSound = 1030;

}  // namespace

STORY_REGISTER_COMPONENT(Scene_Agame);

void Scene_Agame::StartGame() {
    objlist = GetComponent<GameObjList>();
    if (!objlist) engine::Log::Warning("Scene_Agame: the scene has no object list; the camera is not shown");
    StartRunning();
    // Has to come before the sequence, because DrawCamera and Cover read the quad and white_mask
    // found here.
    PlaceCameraScreen();
    StartSequence(IE_StartCamera());
    if (StoryuiCon* hud = StoryuiCon::init.get()) hud->showorhidenAgame_but(true);
    else engine::Log::Warning("Scene_Agame: there is no story HUD; the photo buttons are missing");
    GameSound::PlayPlot(kIntroPlotSound);
}

void Scene_Agame::OnDestroy() {
    ReleaseCamera();
    StopRunning();
    if (StoryuiCon* hud = StoryuiCon::init.get()) hud->showorhidenAgame_but(false);
    MiniGameComm::OnDestroy();
}

void Scene_Agame::PlaceCameraScreen() {
    quad = objlist ? objlist->Get_GameObj(kCameraScreen) : nullptr;
    white_mask = objlist ? objlist->Get_GameObj(kWhiteCover) : nullptr;
    if (!quad) {
        engine::Log::Warning("Scene_Agame: entry {} of the object list (the camera screen) is missing", kCameraScreen);
        return;
    }
    quad->transform()->SetLocalPosition(kScreenPosition);
    // The camera sprite is one unit wide (800 pixels at 800 per unit), so this scale makes it 10
    // units wide in the parent's space.
    quad->transform()->SetLocalScale(kScreenScale);
}

std::vector<engine::CameraDeviceInfo> Scene_Agame::ListedDevices() {
    const engine::Permissions* permissions = engine::Permissions::current();
    const engine::DeviceCamera* cameras = engine::DeviceCamera::current();
    if (!cameras || !permissions || !permissions->IsGranted(engine::Permissions::kCamera)) return {};
    return cameras->devices();
}

void Scene_Agame::AskForCamera() {
    engine::Permissions* permissions = engine::Permissions::current();
    if (!permissions) {
        engine::Log::Warning("Scene_Agame: there is no one to ask for the camera");
        // Counts as answered but not granted, so IE_StartCamera ends instead of waiting forever.
        permissionAnswered_ = true;
        return;
    }
    // The answer may come after the scene is gone; the weak reference then makes the callback do
    // nothing.
    permissions->Request(engine::Permissions::kCamera, [self = engine::WeakRef<Scene_Agame>(this)](bool granted) {
        if (!self) return;
        self->permissionAnswered_ = true;
        self->permissionGranted_ = granted;
    });
}

engine::Sequence Scene_Agame::IE_StartCamera() {
    AskForCamera();
    co_await engine::WaitUntil([this] { return permissionAnswered_; });
    if (!permissionGranted_) {
        engine::Log::Info("Scene_Agame: the camera may not be used; the screen stays covered");
        co_return;
    }
    // The list may still be empty right after the permission is given, so it is read again each
    // frame, for at most 300 frames.
    for (int frame = 0; frame < kMostFramesWithoutDevice && ListedDevices().empty(); ++frame)
        co_await engine::EndOfFrame();
    const std::vector<engine::CameraDeviceInfo> devices = ListedDevices();
    if (devices.empty()) {
        engine::Log::Info("Scene_Agame: no camera came in {} frames; the screen stays covered", kMostFramesWithoutDevice);
        co_return;
    }
    HasCam = true;
    const bool two = devices.size() > 1;
    // With two or more cameras the second one opens first. camerindex 1 goes with devices[1] on
    // the screen and 2 with devices[0]; ChangeCamera relies on this pairing.
    camerindex = two ? 1 : 0;
    deviceName = devices[two ? 1 : 0].name;
    DrawCamera(deviceName);
}

void Scene_Agame::DrawCamera(const std::string& name) {
    ReleaseCamera();
    tex = engine::CameraTexture::Create(name, kCameraWidth, kCameraHeight, kCameraFps);
    auto* screen = quad ? quad->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (screen) {
        // One unit square, as the booth's screen is sized by its scale.
        const engine::Rect whole{0, 0, float(kCameraWidth), float(kCameraHeight)};
        screen->set_sprite(engine::Sprite::Create(tex->texture(), whole, {0.5f, 0.5f}, float(kCameraWidth)));
    } else {
        engine::Log::Warning("Scene_Agame: the camera screen has no sprite renderer to show '{}'", name);
    }
    tex->Play();
    // A countdown left over from an earlier camera would lift the cover too soon for this one.
    StopSequence(uncover_);
    uncover_ = StartSequence(IE_UncoverCamera());
}

engine::Sequence Scene_Agame::IE_UncoverCamera() {
    co_await engine::Wait(kCoverSeconds);
    if (engine::SpriteRenderer* cover = Cover()) engine::Tween::DOFade(cover, 0, kCoverFadeSeconds);
}

void Scene_Agame::ReleaseCamera() {
    if (tex) tex->Stop();
    tex.reset();
}

engine::SpriteRenderer* Scene_Agame::Cover() const {
    return white_mask ? white_mask->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void Scene_Agame::SetCoverAlpha(float alpha) {
    engine::SpriteRenderer* cover = Cover();
    if (!cover) return;
    // A fade that still runs would overwrite the alpha set here.
    engine::Tween::KillTweensOf(cover);
    engine::Color color = cover->color();
    color.a = alpha;
    cover->set_color(color);
}

void Scene_Agame::ChangeCamera() {
    // The pending countdown ends before the cover goes back on, or it could start a fade in the
    // middle of the switch.
    StopSequence(uncover_);
    SetCoverAlpha(1);
    const std::vector<engine::CameraDeviceInfo> devices = ListedDevices();
    if (devices.empty()) return;
    if (devices.size() == 1) {
        deviceName = devices[0].name;
    } else if (camerindex == 1) {
        // With two cameras the start shows devices[1] at camerindex 1, the first switch shows
        // devices[0] and sets 2, and the second returns to devices[1] and 1.
        deviceName = devices[0].name;
        camerindex = 2;
    } else if (camerindex == 2) {
        deviceName = devices[1].name;
        camerindex = 1;
    }
    DrawCamera(deviceName);
}

bool Scene_Agame::CameraShown() const {
    const engine::SpriteRenderer* cover = Cover();
    // Stays false during the fade, as the cover counts as gone only at alpha 0. Without a cover
    // the camera alone decides.
    return tex && tex->isPlaying() && (!cover || cover->color().a <= 0);
}

void Scene_Agame::TakePhoto(engine::Camera* camera, engine::Rect pixels) {
    if (!camera) {
        engine::Log::Warning("Scene_Agame: there is no camera to take the photo with");
        return;
    }
    // Replaces the photo before it; SavePhoto later encodes whatever is kept here.
    screenShot = AssetUtility::CaptureCamera(*camera, pixels);
    if (StoryuiCon* hud = StoryuiCon::init.get()) hud->show_agame_obj(screenShot);
    else engine::Log::Warning("Scene_Agame: there is no story HUD to show the photo");
}

bool Scene_Agame::SavePhoto() {
    if (!screenShot) {
        engine::Log::Warning("Scene_Agame: there is no photo to save");
        return false;
    }
    const std::vector<uint8_t> bytes = screenShot->EncodeToPNG();
    Plantform* platform = GameEntry::plantform();
    if (bytes.empty() || !platform) {
        engine::Log::Error("Scene_Agame: the photo was not saved ({})",
                           bytes.empty() ? "it could not be encoded" : "there is no platform service");
        return false;
    }
    // An empty result from the bridge counts as a failed save.
    return !platform->sdk()->SavePtoto(bytes).empty();
}

}  // namespace Game
