/*
 * Poses one bone or slot from its keys at a given time. Apply finds the last key reached, blends
 * its numbers towards the next key's through the curve, and writes them to the target; attachment
 * names switch without blending. The binary search relies on keys being in time order.
 */
#include "engine/skeleton/Timeline.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// The index of the last key at or before `time`; -1 when time is before all keys.
int KeyBefore(const std::vector<Keyframe>& keys, float time) {
    // With keys at 0, 0.5 and 1, time 0.5 finds the third key, so the result is 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return int(it - keys.begin()) - 1;
}

// Interpolated key values at `time`, or false before the first key.
bool ValuesAt(const std::vector<Keyframe>& keys, float time, float out[4]) {
    const int i = KeyBefore(keys, time);
    if (i < 0) return false;
    const Keyframe& a = keys[size_t(i)];
    // Past the last key its values hold.
    if (size_t(i) + 1 == keys.size()) {
        std::copy(a.value, a.value + 4, out);
        return true;
    }
    const Keyframe& b = keys[size_t(i) + 1];
    const float span = b.time - a.time;
    // Between 0 at time 0 and 10 at time 0.5, time 0.125 is progress 0.25, or 2.5 on a linear
    // curve.
    const float t = a.curve.Apply(span > 0 ? (time - a.time) / span : 1);
    for (int k = 0; k < 4; ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * t;
    return true;
}

}  // namespace

void Timeline::Apply(Skeleton& skeleton, float time) const {
    if (kind == Kind::Attachment) {
        const int i = KeyBefore(keys, time);
        if (i >= 0) skeleton.slots()[size_t(target)].attachment = keys[size_t(i)].attachment;
        return;
    }
    float v[4];
    if (!ValuesAt(keys, time, v)) return;
    if (IsBoneTimeline()) {
        Bone& bone = skeleton.bones()[size_t(target)];
        switch (kind) {
            // Starts from the setup value, not the current one, so applying every frame does not
            // accumulate.
            case Kind::Rotate: bone.rotation = bone.data->rotation + v[0]; break;
            case Kind::Translate:
                bone.x = bone.data->x + v[0];
                bone.y = bone.data->y + v[1];
                break;
            default:
                bone.scaleX = bone.data->scaleX * v[0];
                bone.scaleY = bone.data->scaleY * v[1];
                break;
        }
        return;
    }
    Slot& slot = skeleton.slots()[size_t(target)];
    if (kind == Kind::Color) slot.color = {v[0], v[1], v[2], v[3]};
    else slot.color.a = v[0];
}

}  // namespace engine
