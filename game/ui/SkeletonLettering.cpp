/*
 * Keeps a text object in step with the skeleton graphic on its parent. Awake records the object's
 * own position, scale and turn; each LateUpdate then picks the words for the current skin and
 * applies the bone's pose to those recorded values. Starting from the recorded values, not the
 * last frame's, keeps the changes from adding up.
 */
#include "game/ui/SkeletonLettering.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace Game {

STORY_REGISTER_COMPONENT(SkeletonLettering);

void SkeletonLettering::Reflect(engine::FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("skins", skins);
    v.Field("texts", texts);
}

void SkeletonLettering::Awake() {
    basePosition_ = transform()->localPosition();
    baseScale_ = transform()->localScale();
    baseRotation_ = transform()->localEulerAngles().z;
}

engine::SkeletonGraphic* SkeletonLettering::Graphic() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
}

void SkeletonLettering::LateUpdate() {
    engine::SkeletonGraphic* graphic = Graphic();
    if (!graphic || !graphic->skeleton()) return;
    const engine::Skin* skin = graphic->skeleton()->skin();
    ShowWordsOf(skin ? skin->name() : std::string());
    FollowBone(*graphic);
}

void SkeletonLettering::ShowWordsOf(const std::string& skin) {
    if (skin == shownSkin_) return;
    // Remembered even when the skin is not listed, so the search runs once per skin change and not
    // every frame.
    shownSkin_ = skin;
    for (size_t i = 0; i < skins.size() && i < texts.size(); ++i) {
        if (skins[i] != skin) continue;
        for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(true)) text->text = texts[i];
        return;
    }
}

void SkeletonLettering::FollowBone(const engine::SkeletonGraphic& graphic) {
    const engine::Skeleton* skeleton = graphic.skeleton();
    const int index = skeleton->data().FindBoneIndex(bone);
    if (index < 0) return;
    const engine::Matrix4x4& pose = skeleton->bones()[size_t(index)].world;
    const float units = graphic.meshScale != 0 ? graphic.meshScale : 1;
    // The pose works in skeleton units. With a meshScale of 100, a base x of 50 becomes 0.5; a
    // bone scaled by 2 makes it 1, which is 100 back in UI units. A meshScale of 0 counts as 1 to
    // avoid dividing by zero.
    const engine::Vector3 moved = pose.MultiplyPoint(basePosition_ * (1 / units)) * units;
    // The mapped unit axes carry the bone's turn and scale: an x axis that lands on (0, 2) means a
    // turn of 90 degrees and an x scale factor of 2.
    const engine::Vector3 xAxis = pose.MultiplyVector({1, 0, 0});
    const engine::Vector3 yAxis = pose.MultiplyVector({0, 1, 0});
    const float turn = std::atan2(xAxis.y, xAxis.x) * engine::kRad2Deg;
    transform()->SetLocalPosition({moved.x, moved.y, basePosition_.z});
    transform()->SetLocalEulerAngles({0, 0, baseRotation_ + turn});
    transform()->SetLocalScale({baseScale_.x * xAxis.xy().magnitude(), baseScale_.y * yAxis.xy().magnitude(), baseScale_.z});
}

}  // namespace Game
