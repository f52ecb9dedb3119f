#include "engine/skeleton/ProceduralMotion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace engine::ProceduralMotion {

namespace {

struct MotionName {
    Motion motion;
    std::string_view name;
    // Parts of animation names that choose this motion (names are matched in
    // lower case). Earlier rows win: "disappear" must be tried before "appear",
    // "idle_zhuan" is a spin.
    std::array<std::string_view, 6> patterns;
};

constexpr MotionName kMotions[] = {
    {Motion::Disappear, "disappear", {"disappear", "xiaoshi", "tuichang", "tuchang", "hide"}},
    {Motion::Appear, "appear", {"appear", "chuxian", "ruchang", "enter", "show"}},
    {Motion::Spin, "spin", {"spin", "zhuan", "turn"}},
    {Motion::Touch, "touch", {"touch", "click", "tap", "dianji"}},
    {Motion::Jump, "jump", {"jump", "tiao"}},
    {Motion::Shake, "shake", {"shake", "dou", "miss"}},
    {Motion::Walk, "walk", {"walk", "zou", "run", "pao"}},
    {Motion::Talk, "talk", {"talk", "shuo", "speak", "pangbai"}},
    {Motion::Idle, "idle", {"idle", "daiji", "stand", "sleep", "breath"}},
    {Motion::Sway, "sway", {}},
    {Motion::None, "none", {}},
};

// How far the moving bone is from its setup pose at one moment.
struct PoseOffset {
    float rotation = 0, dx = 0, dy = 0, sx = 1, sy = 1;
};

// 0 at the ends of [a, b], rising to 1 in the middle; 0 outside.
float Bump(float u, float a = 0, float b = 1) {
    const float p = Mathf::Clamp01((u - a) / (b - a));
    return std::sin(kPi * p);
}

int Beats(float duration, float beatLength) { return std::max(1, int(std::lround(duration / beatLength))); }

// A crouch, a hop of `hopHeight` rig heights with a stretch in the air, and a
// small squash on landing.
PoseOffset Hop(float u, const RigShape& rig, float hopHeight, float squash) {
    const float crouch = Bump(u, 0, 0.2f), air = Bump(u, 0.2f, 0.75f), land = Bump(u, 0.75f, 1);
    const float airPhase = Mathf::Clamp01((u - 0.2f) / 0.55f);
    PoseOffset p;
    p.dy = rig.height * hopHeight * 4 * airPhase * (1 - airPhase);
    p.sy = 1 - squash * crouch - squash * 0.5f * land + 0.06f * air;
    p.sx = 1 + squash * 0.6f * crouch + squash * 0.3f * land - 0.03f * air;
    return p;
}

PoseOffset PoseAt(Motion motion, float u, float duration, const RigShape& rig) {
    PoseOffset p;
    switch (motion) {
        case Motion::None: break;
        case Motion::Appear: p.sx = p.sy = EvaluateEase(Ease::OutBack, u); break;
        // The in-back ease dips below zero first: a little swell before shrinking away.
        case Motion::Disappear: p.sx = p.sy = 1 - EvaluateEase(Ease::InBack, u); break;
        case Motion::Idle: {
            const float breath = (1 - std::cos(2 * kPi * u)) / 2;
            p.sx = 1 - 0.015f * breath;
            p.sy = 1 + 0.03f * breath;
            break;
        }
        case Motion::Touch: p = Hop(u, rig, 0.12f, 0.15f); break;
        case Motion::Jump: p = Hop(u, rig, 0.35f, 0.1f); break;
        case Motion::Walk: {
            const float step = std::sin(kPi * float(Beats(duration, 0.5f)) * u);
            p.dy = rig.height * 0.04f * std::fabs(step);
            p.rotation = 2.5f * step;
            break;
        }
        case Motion::Spin: {
            // A clockwise turn about the middle of the picture, not the bone's origin.
            p.rotation = -360 * u;
            const float a = p.rotation * kDeg2Rad, c = std::cos(a), s = std::sin(a);
            p.dx = rig.center.x - (c * rig.center.x - s * rig.center.y);
            p.dy = rig.center.y - (s * rig.center.x + c * rig.center.y);
            break;
        }
        case Motion::Shake:
            p.rotation = 7 * std::sin(2 * kPi * float(Beats(duration, 0.2f)) * u) * (1 - u);
            break;
        case Motion::Talk: {
            const float nods = float(Beats(duration, 0.35f));
            p.rotation = 2.5f * std::sin(2 * kPi * nods * u);
            p.sy = 1 + 0.02f * std::fabs(std::sin(kPi * nods * u));
            break;
        }
        case Motion::Sway: p.rotation = 3 * std::sin(2 * kPi * u); break;
    }
    return p;
}

Timeline MakeTimeline(Timeline::Kind kind, int bone) {
    Timeline t;
    t.kind = kind;
    t.target = bone;
    return t;
}

Keyframe Key(float time, float a, float b = 0) {
    Keyframe k;
    k.time = time;
    k.value[0] = a;
    k.value[1] = b;
    return k;
}

bool Varies(const Timeline& t) {
    for (const auto& k : t.keys)
        if (k.value[0] != t.keys[0].value[0] || k.value[1] != t.keys[0].value[1]) return true;
    return false;
}

}  // namespace

Motion ForName(std::string_view animationName) {
    std::string lower(animationName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& m : kMotions)
        for (auto pattern : m.patterns)
            if (!pattern.empty() && lower.find(pattern) != std::string::npos) return m.motion;
    return Motion::Sway;
}

std::optional<Motion> FromName(std::string_view motionName) {
    for (const auto& m : kMotions)
        if (m.name == motionName) return m.motion;
    return std::nullopt;
}

const char* Names() { return "appear, disappear, idle, touch, jump, walk, spin, shake, talk, sway, none"; }

std::vector<Timeline> Build(Motion motion, int bone, float duration, const RigShape& rig) {
    Timeline rotate = MakeTimeline(Timeline::Kind::Rotate, bone);
    Timeline translate = MakeTimeline(Timeline::Kind::Translate, bone);
    Timeline scale = MakeTimeline(Timeline::Kind::Scale, bone);
    // Thirty keys a second follow every curve above closely enough for the eye.
    const int samples = std::max(8, int(std::ceil(duration * 30)));
    for (int i = 0; i <= samples; ++i) {
        const float u = float(i) / float(samples);
        const PoseOffset p = PoseAt(motion, u, duration, rig);
        const float time = u * duration;
        rotate.keys.push_back(Key(time, p.rotation));
        translate.keys.push_back(Key(time, p.dx, p.dy));
        scale.keys.push_back(Key(time, p.sx, p.sy));
    }
    std::vector<Timeline> out;
    for (auto* t : {&rotate, &translate, &scale})
        if (Varies(*t)) out.push_back(std::move(*t));
    return out;
}

}  // namespace engine::ProceduralMotion
