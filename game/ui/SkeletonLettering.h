#pragma once
// Lettering that belongs to a UI skeleton: the texts on this object and its
// children show the words of the skeleton's current skin (a language skin
// carries its own title), and the object moves, turns and scales with one
// bone of the skeleton, so the words grow in and breathe with the picture.
// The skeleton is the SkeletonGraphic on the parent object; the bone's setup
// pose is expected to be the skeleton's origin.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SkeletonGraphic;
}

namespace Game {

class SkeletonLettering : public engine::Component {
public:
    STORY_COMPONENT(SkeletonLettering)
    SkeletonLettering() = default;

    std::string bone = "root";
    // skins[i] shows texts[i]; a skin not listed leaves the texts as they are.
    std::vector<std::string> skins;
    std::vector<std::string> texts;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::SkeletonGraphic* Graphic() const;
    void ShowWordsOf(const std::string& skin);
    void FollowBone(const engine::SkeletonGraphic& graphic);

    engine::Vector3 basePosition_;
    engine::Vector3 baseScale_{1, 1, 1};
    float baseRotation_ = 0;
    std::string shownSkin_;
};

}  // namespace Game
