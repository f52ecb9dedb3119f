#pragma once
// Reads skeleton data from JSON:
//
// {
//   "bones": [{"name": "root"},
//             {"name": "head", "parent": "root", "x": 0, "y": 1.2, "rotation": 0, "scaleX": 1, "scaleY": 1}],
//   "slots": [{"name": "face", "bone": "head", "color": "#ffffff", "attachment": "face"}],
//   "skins": {"default": {"face": {"face": [shape, ...], "face_happy": [shape, ...]}},
//             "party":   {"face": {"face": [shape, ...]}}},
//   "animations": [
//     {"name": "nod", "duration": 1,
//      "bones": {"head": {"rotate":    [{"time": 0, "angle": 0, "curve": "inOutSine"}, {"time": 0.5, "angle": 10}],
//                         "translate": [{"time": 0, "x": 0, "y": 0}],
//                         "scale":     [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}]}},
//      "slots": {"face": {"color":      [{"time": 0, "color": "#ffffffff"}],
//                         "alpha":      [{"time": 0, "alpha": 1}],
//                         "attachment": [{"time": 0.3, "name": "face_happy"}]}}},
//     {"name": "chuxian", "duration": 1.2},
//     {"name": "wobble", "duration": 0.8, "motion": "shake", "bone": "head"}
//   ]
// }
//
// Without "bones" the skeleton has one bone, "root"; a slot's bone defaults to
// the first bone. Shapes are VectorShapes (VectorShape.h). Curves are Curve's
// (Curve.h); a key's curve leads to the next key. An animation without bone or
// slot keys gets a procedural motion chosen from its name, or from "motion";
// with keys it gets a motion only when "motion" is given, and its own keys
// replace the motion's for the same bone and property. "bone" names the bone a
// motion moves (default: the first).
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonData;

namespace SkeletonJson {

// Null and `error` set ("bao.json: animations[3].bones.head.rotate[2]: missing 'time'") on failure.
std::shared_ptr<SkeletonData> Read(std::string_view jsonText, std::string_view fileName, std::string& error);

}  // namespace SkeletonJson

}  // namespace engine
