/*
 * Supplies the rig that the skeleton tests share, as JSON text and as loaded data, with a helper
 * that poses it. The text goes through SkeletonData::FromJson, the parser under test, so it also
 * serves as a valid sample of the format. Loaded data is const and shared, while each posed
 * skeleton is separate, so one pose cannot leak into another. Tests repeat numbers derived from
 * the JSON as expected values, so a change here means working those out again.
 */
#pragma once
// A small hand-made character for the skeleton tests: a round body on a root
// at its feet, a head with a face made of shapes, two arms, and two outfits
// (skins) that recolour the body and add a hat. Its animations cover keyed
// bones and slots with every kind of curve, and procedural motions.
#include <memory>
#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::test {

// Bones are listed parent first, which the loader demands. Offsets add up along the chain: the
// head sits at 0.6 + 0.7 = 1.3, and its circle of radius 0.45 reaches 1.75. The hat slot asks for
// an attachment that only the red skin has, so nothing is drawn there in the other outfits. The
// last three animations have no keys and no "motion" entry, so their names select the motion.
inline const char* kSampleRigJson = R"json({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 0.6},
    {"name": "head", "parent": "body", "y": 0.7},
    {"name": "armL", "parent": "body", "x": -0.45, "y": 0.1, "rotation": -20},
    {"name": "armR", "parent": "body", "x": 0.45, "y": 0.1, "rotation": 20, "scaleX": 0.8}
  ],
  "slots": [
    {"name": "armL", "bone": "armL", "attachment": "arm"},
    {"name": "armR", "bone": "armR", "attachment": "arm"},
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "head", "bone": "head", "attachment": "head"},
    {"name": "eyes", "bone": "head", "attachment": "eyes_open"},
    {"name": "mouth", "bone": "head", "color": "#ffffffff", "attachment": "smile"},
    {"name": "hat", "bone": "head", "attachment": "hat"}
  ],
  "skins": {
    "default": {
      "armL": {"arm": [{"kind": "capsule", "from": [0, 0], "to": [-0.4, 0], "width": 0.16, "fill": "#f2c9a0"}]},
      "armR": {"arm": [{"kind": "capsule", "from": [0, 0], "to": [0.4, 0], "width": 0.16, "fill": "#f2c9a0"}]},
      "body": {"body": [{"kind": "ellipse", "width": 1.0, "height": 1.2, "fill": "#ffffff",
                         "outline": "#333333", "outlineWidth": 0.03}]},
      "head": {"head": [{"kind": "circle", "radius": 0.45,
                         "gradient": {"top": "#ffe0c0", "bottom": "#f2c9a0"}}]},
      "eyes": {
        "eyes_open": [{"kind": "circle", "x": -0.15, "y": 0.08, "radius": 0.06, "fill": "#222222"},
                      {"kind": "circle", "x": 0.15, "y": 0.08, "radius": 0.06, "fill": "#222222"}],
        "eyes_shut": [{"kind": "arc", "x": -0.15, "y": 0.1, "radius": 0.06, "start": 200, "end": 340,
                       "width": 0.02, "fill": "#222222"},
                      {"kind": "arc", "x": 0.15, "y": 0.1, "radius": 0.06, "start": 200, "end": 340,
                       "width": 0.02, "fill": "#222222"}]
      },
      "mouth": {"smile": [{"kind": "arc", "y": -0.05, "radius": 0.18, "start": 210, "end": 330,
                           "width": 0.04, "fill": "#aa3333"}]}
    },
    "red": {
      "body": {"body": [{"kind": "ellipse", "width": 1.0, "height": 1.2, "fill": "#ff0000"}]},
      "hat": {"hat": [{"kind": "polygon", "y": 0.4, "points": [[-0.3, 0], [0.3, 0], [0, 0.5]],
                       "fill": "#ff0000"}]}
    },
    "blue": {
      "body": {"body": [{"kind": "roundrect", "width": 1.0, "height": 1.2, "radius": 0.3, "fill": "#0000ff"}]}
    }
  },
  "animations": [
    {"name": "wave", "duration": 1,
     "bones": {"armR": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 60}, {"time": 1, "angle": 30}]}}},
    {"name": "nod", "duration": 2,
     "bones": {"head": {"rotate": [{"time": 0.5, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 10, "curve": "inQuad"},
                                   {"time": 2, "angle": 20}],
                        "translate": [{"time": 0, "x": 0, "y": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "x": 1, "y": -1}],
                        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 0.5}]}}},
    {"name": "blink", "duration": 0.5,
     "slots": {"eyes": {"attachment": [{"time": 0.2, "name": "eyes_shut"}, {"time": 0.3, "name": "eyes_open"}]},
               "mouth": {"color": [{"time": 0, "color": "#ffffff"}, {"time": 0.5, "color": "#000000"}],
                         "alpha": [{"time": 0, "alpha": 1}, {"time": 0.5, "alpha": 0}]},
               "hat": {"attachment": [{"time": 0, "name": null}]}}},
    {"name": "talk", "duration": 1.5, "motion": "talk", "bone": "head",
     "bones": {"head": {"scale": [{"time": 0, "x": 1, "y": 1}]}}},
    {"name": "chuxian", "duration": 1.2},
    {"name": "idle", "duration": 0.5},
    {"name": "pose", "duration": 0}
  ]
})json";

// Parses the text anew at each call, so two calls give separate data objects.
inline std::shared_ptr<const SkeletonData> LoadSampleRig() {
    std::string error;
    auto data = SkeletonData::FromJson(kSampleRigJson, "sample.json", error);
    // Throwing makes a mistake in the JSON fail the test with the loader's message, and callers
    // never receive a null pointer.
    if (!data) throw std::runtime_error(error);
    return data;
}

// A skeleton in its setup pose with one animation applied at `time`.
inline Skeleton PoseAt(const std::shared_ptr<const SkeletonData>& data, const char* animation, float time) {
    Skeleton s(data);
    // The name must be in the data, since FindAnimation returns null for an unknown one. A time
    // past the end holds the last key.
    data->FindAnimation(animation)->Apply(s, time);
    // World matrices follow from the local values that Apply has just changed, so they are worked
    // out last.
    s.UpdateWorldTransform();
    return s;
}

}  // namespace engine::test
