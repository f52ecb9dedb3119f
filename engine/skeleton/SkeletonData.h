#pragma once
// Everything a skeleton asset says, shared by every skeleton made from it:
// bones (parents before children), slots in draw order, skins and the ordered
// list of animations. Read from JSON; see SkeletonJson.h for the format.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::white();
    std::string attachment;  // shown in the setup pose; "" for nothing
};

class SkeletonData {
public:
    std::string name;  // the file it came from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;   // draw order: first is drawn first (furthest back)
    std::vector<Skin> skins;       // skins[0] is "default"
    std::vector<Animation> animations;

    // Reads skeleton data; on failure returns null and sets `error` to a line
    // naming `fileName` and the place in it.
    static std::shared_ptr<SkeletonData> FromJson(std::string_view jsonText, std::string_view fileName,
                                                  std::string& error);

    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin& defaultSkin() const { return skins.front(); }
    // The first animation of that name, or null.
    const Animation* FindAnimation(std::string_view animationName) const;
    // The duration of the first animation of that name; 0 when there is none.
    float AnimationDuration(std::string_view animationName) const;
};

}  // namespace engine
