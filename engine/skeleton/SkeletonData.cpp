/*
 * Answers lookups by name over the lists of a skeleton asset and hands reading to SkeletonJson.
 * Searches run front to back and compare names exactly, so the first of several equal names wins.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonJson.h"

namespace engine {

namespace {
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    // Callers must test for -1 before casting the index to size_t.
    return -1;
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view jsonText, std::string_view fileName,
                                                     std::string& error) {
    return SkeletonJson::Read(jsonText, fileName, error);
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const { return IndexByName(bones, boneName); }

int SkeletonData::FindSlotIndex(std::string_view slotName) const { return IndexByName(slots, slotName); }

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    // A skin gives its name through a method, so IndexByName, which reads a field, cannot serve
    // here.
    for (const auto& s : skins)
        if (s.name() == skinName) return &s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    int i = IndexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[size_t(i)];
}

float SkeletonData::AnimationDuration(std::string_view animationName) const {
    const Animation* a = FindAnimation(animationName);
    // 0 can also be a real duration; FindAnimation tells the two cases apart.
    return a ? a->duration : 0;
}

}  // namespace engine
