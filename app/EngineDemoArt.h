/*
 * Holds JSON text that EngineDemoScene.cpp turns into sprites and skeleton rigs; nothing is parsed
 * here. Shapes are painted in the order they are listed, so later ones cover earlier ones, and
 * moving an entry changes what is hidden. The bear and the chick are rigs with slots, skins and
 * animations instead of a plain shape list, and the scene starts "idle", "touch", "wave" and
 * "jump" by those names, so a renamed animation must be renamed there too. Each text must stay
 * valid JSON and must not contain a closing parenthesis followed by a double quote, which would
 * end the raw string.
 */
#pragma once
// The pictures of the engine demonstration, written as shapes (see
// engine/render/VectorShape.h): a sunny garden, a bear and a chick with faces,
// a balloon to tap and a ball to drag. Lengths are world units.

namespace demo_art {

// The scene centres this at (0, 1), so it spans x -20 to 20 and y -6 to 8, far past the range in
// which the ball can be dragged. The bottom colour equals the main camera's background colour in
// BuildCameras, so a strip left uncovered below the sky would blend in; change both together.
inline constexpr const char* kSky = R"({"shapes": [
  {"kind": "rect", "width": 40, "height": 14, "gradient": {"top": "#6EC6FF", "bottom": "#D9F3FF"}}]})";

// The eight rays are one capsule turned about the origin in steps of 45 degrees. A ray starts at
// 0.95 and its round end, half of the width 0.2, reaches back to 0.85, which is just the radius of
// the disc; a smaller disc would leave a gap. The disc follows the rays and the face follows the
// disc, so that the eyes and cheeks stay visible. The cheeks' colours have eight digits, the last
// two being the alpha, so the disc shows through. The mouth runs from 205 to 335 degrees, the
// lower part of its circle, which makes it a smile.
inline constexpr const char* kSun = R"({"shapes": [
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703"},
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703", "rotation": 45},
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703", "rotation": 90},
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703", "rotation": 135},
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703", "rotation": 180},
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703", "rotation": 225},
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703", "rotation": 270},
  {"kind": "capsule", "from": [0, 0.95], "to": [0, 1.35], "width": 0.2, "fill": "#FFB703", "rotation": 315},
  {"kind": "circle", "radius": 0.85, "gradient": {"top": "#FFE66D", "bottom": "#FFC93C"}, "outline": "#F4A300", "outlineWidth": 0.05},
  {"kind": "circle", "x": -0.28, "y": 0.12, "radius": 0.08, "fill": "#5A3E1B"},
  {"kind": "circle", "x": 0.28, "y": 0.12, "radius": 0.08, "fill": "#5A3E1B"},
  {"kind": "circle", "x": -0.45, "y": -0.12, "radius": 0.12, "fill": "#FF9AA2AA"},
  {"kind": "circle", "x": 0.45, "y": -0.12, "radius": 0.12, "fill": "#FF9AA2AA"},
  {"kind": "arc", "y": -0.05, "radius": 0.3, "start": 205, "end": 335, "width": 0.07, "fill": "#5A3E1B"}]})";

// Four overlapping shapes read as one cloud because they share a single opaque colour and have no
// outline; an outline or a see-through fill would show where they cross. The ellipse gives the
// flat base, 3 units wide, and the circles make the bumps. BuildGarden parses this once and shares
// the sprite between both clouds.
inline constexpr const char* kCloud = R"({"shapes": [
  {"kind": "ellipse", "x": 0, "y": -0.15, "width": 3.0, "height": 0.9, "fill": "#FFFFFF"},
  {"kind": "circle", "x": -0.7, "y": 0.05, "radius": 0.5, "fill": "#FFFFFF"},
  {"kind": "circle", "x": 0.1, "y": 0.25, "radius": 0.7, "fill": "#FFFFFF"},
  {"kind": "circle", "x": 0.8, "y": 0.0, "radius": 0.45, "fill": "#FFFFFF"}]})";

// BuildGarden places this at the origin without scaling, so these are world coordinates. The
// ground strip is centred at y -4.4 with height 3.6, so its upper edge lies at -2.6, and the
// positions of the house, tree and flowers depend on that edge. The strip comes last to cover the
// lower halves of both hills, whose tops reach 0.4 on the left and -0.2 on the right.
inline constexpr const char* kHills = R"({"shapes": [
  {"kind": "ellipse", "x": -6, "y": -2.2, "width": 16, "height": 5.2, "fill": "#9BE07E"},
  {"kind": "ellipse", "x": 7, "y": -2.5, "width": 16, "height": 4.6, "fill": "#86D46B"},
  {"kind": "rect", "y": -4.4, "width": 40, "height": 3.6, "gradient": {"top": "#6CCB5F", "bottom": "#4FB24A"}}]})";

// The walls end 1.1 below their centre, at y -0.7; placed at y -1.9 in the scene, they meet the
// ground's edge at -2.6. The chimney is listed first so that the roof hides its foot, and only
// what rises past the slope is seen: at x 0.95 the roof reaches about 2.2 and the chimney 2.35.
// The roof starts at 1.45, slightly under the walls' top at 1.5, so no gap opens between them. The
// window's two bars come after its pane, or the pane would cover them.
inline constexpr const char* kHouse = R"({"shapes": [
  {"kind": "rect", "x": 0.75, "y": 1.95, "width": 0.4, "height": 0.8, "fill": "#C65D3B"},
  {"kind": "roundrect", "y": 0.4, "width": 3.0, "height": 2.2, "radius": 0.15, "fill": "#FFE8A3", "outline": "#C98B2B", "outlineWidth": 0.06},
  {"kind": "polygon", "points": [[-1.85, 1.45], [1.85, 1.45], [0, 3.0]], "fill": "#FF6B6B", "outline": "#C94A4A", "outlineWidth": 0.06},
  {"kind": "roundrect", "x": 0.55, "y": -0.15, "width": 0.8, "height": 1.3, "radius": 0.3, "fill": "#9C6644"},
  {"kind": "circle", "x": 0.8, "y": -0.2, "radius": 0.06, "fill": "#FFD166"},
  {"kind": "roundrect", "x": -0.65, "y": 0.65, "width": 0.9, "height": 0.8, "radius": 0.12, "fill": "#9ED8FF", "outline": "#FFFFFF", "outlineWidth": 0.08},
  {"kind": "rect", "x": -0.65, "y": 0.65, "width": 0.06, "height": 0.8, "fill": "#FFFFFF"},
  {"kind": "rect", "x": -0.65, "y": 0.65, "width": 0.9, "height": 0.06, "fill": "#FFFFFF"},
  {"kind": "circle", "y": 2.1, "radius": 0.25, "fill": "#9ED8FF", "outline": "#FFFFFF", "outlineWidth": 0.06}]})";

// The trunk runs from y -1.7 to 0.5, and its top is hidden by the two side circles, which are
// drawn over it. With the tree placed at y -1.3 the foot stands at -3.0, a little inside the
// ground strip, so no sky shows beneath it. The lighter crown overlaps the side circles, and the
// red fruit comes last to lie on top of the leaves.
inline constexpr const char* kTree = R"({"shapes": [
  {"kind": "roundrect", "y": -0.6, "width": 0.55, "height": 2.2, "radius": 0.2, "fill": "#9C6B3F"},
  {"kind": "circle", "x": -0.7, "y": 0.9, "radius": 0.85, "fill": "#3FB950"},
  {"kind": "circle", "x": 0.7, "y": 0.9, "radius": 0.85, "fill": "#3FB950"},
  {"kind": "circle", "y": 1.6, "radius": 1.0, "fill": "#56D364"},
  {"kind": "circle", "x": -0.5, "y": 1.4, "radius": 0.16, "fill": "#FF4D4D"},
  {"kind": "circle", "x": 0.6, "y": 1.8, "radius": 0.16, "fill": "#FF4D4D"},
  {"kind": "circle", "x": 0.3, "y": 0.8, "radius": 0.16, "fill": "#FF4D4D"}]})";

// The four petals share the colour "#FF8FB1", which BuildGarden replaces in this text to tint each
// flower. The spelling must match there, letter case included, or the replacement finds nothing
// and the flowers all keep this pink. No other part may use that colour, since it would be tinted
// too. The petals sit 0.16 from the centre, and the yellow disc comes last to cover the place
// where they meet.
inline constexpr const char* kFlower = R"({"shapes": [
  {"kind": "capsule", "from": [0, -0.6], "to": [0, 0], "width": 0.07, "fill": "#2E9E44"},
  {"kind": "ellipse", "x": 0.14, "y": -0.35, "width": 0.26, "height": 0.12, "rotation": 30, "fill": "#2E9E44"},
  {"kind": "circle", "y": 0.16, "radius": 0.13, "fill": "#FF8FB1"},
  {"kind": "circle", "x": 0.16, "radius": 0.13, "fill": "#FF8FB1"},
  {"kind": "circle", "y": -0.16, "radius": 0.13, "fill": "#FF8FB1"},
  {"kind": "circle", "x": -0.16, "radius": 0.13, "fill": "#FF8FB1"},
  {"kind": "circle", "radius": 0.1, "fill": "#FFD166"}]})";

// White, so that its renderer's colour paints it.
inline constexpr const char* kBalloon = R"({"shapes": [
  {"kind": "line", "points": [[0, -0.62], [0.08, -0.9], [-0.05, -1.2], [0.05, -1.5]], "width": 0.03, "fill": "#666666"},
  {"kind": "polygon", "points": [[-0.1, -0.68], [0.1, -0.68], [0, -0.56]], "fill": "#D8D8D8"},
  {"kind": "ellipse", "width": 0.95, "height": 1.2, "fill": "#FFFFFF", "outline": "#D0D0D0", "outlineWidth": 0.04},
  {"kind": "ellipse", "x": -0.2, "y": 0.25, "width": 0.18, "height": 0.32, "rotation": 20, "fill": "#FFFFFFAA"}]})";

// Three coloured arcs of 60 degrees leave three white gaps of 60 degrees, from the disc beneath:
// 60 to 120 is blue, 120 to 180 white, 180 to 240 red, and so on round to 360. Their radius, 0.53,
// stays just inside the disc's 0.55. BuildToys gives the ball a collider of that same 0.55, so a
// resized disc needs a new collider radius as well.
inline constexpr const char* kBall = R"({"shapes": [
  {"kind": "circle", "radius": 0.55, "fill": "#FFFFFF", "outline": "#2F80ED", "outlineWidth": 0.04},
  {"kind": "arc", "radius": 0.53, "start": 60, "end": 120, "fill": "#2F80ED"},
  {"kind": "arc", "radius": 0.53, "start": 180, "end": 240, "fill": "#FF6B6B"},
  {"kind": "arc", "radius": 0.53, "start": 300, "end": 360, "fill": "#FFD166"},
  {"kind": "circle", "radius": 0.12, "fill": "#FFFFFF"},
  {"kind": "ellipse", "x": -0.22, "y": 0.25, "width": 0.16, "height": 0.1, "rotation": 30, "fill": "#FFFFFFCC"}]})";

// A bear friend standing on its root; its animations move by their names.
inline constexpr const char* kBear = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 0.75},
    {"name": "head", "parent": "body", "y": 0.95},
    {"name": "armL", "parent": "body", "x": -0.5, "y": 0.2, "rotation": -25},
    {"name": "armR", "parent": "body", "x": 0.5, "y": 0.2, "rotation": 25}
  ],
  "slots": [
    {"name": "legs", "bone": "body", "attachment": "legs"},
    {"name": "armL", "bone": "armL", "attachment": "arm"},
    {"name": "armR", "bone": "armR", "attachment": "arm"},
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "head", "bone": "head", "attachment": "head"},
    {"name": "face", "bone": "head", "attachment": "face"}
  ],
  "skins": {
    "default": {
      "legs": {"legs": [{"kind": "ellipse", "x": -0.3, "y": -0.62, "width": 0.45, "height": 0.32, "fill": "#A0642C"},
                        {"kind": "ellipse", "x": 0.3, "y": -0.62, "width": 0.45, "height": 0.32, "fill": "#A0642C"}]},
      "armL": {"arm": [{"kind": "capsule", "from": [0, 0], "to": [-0.1, -0.55], "width": 0.3, "fill": "#B87333"}]},
      "armR": {"arm": [{"kind": "capsule", "from": [0, 0], "to": [0.1, -0.55], "width": 0.3, "fill": "#B87333"}]},
      "body": {"body": [{"kind": "ellipse", "width": 1.25, "height": 1.35, "fill": "#C68642", "outline": "#8B5A2B", "outlineWidth": 0.04},
                        {"kind": "ellipse", "y": -0.08, "width": 0.75, "height": 0.85, "fill": "#F3D5A8"},
                        {"kind": "roundrect", "y": 0.45, "width": 0.9, "height": 0.16, "radius": 0.08, "fill": "#FF6B6B"}]},
      "head": {"head": [{"kind": "circle", "x": -0.45, "y": 0.42, "radius": 0.22, "fill": "#C68642", "outline": "#8B5A2B", "outlineWidth": 0.04},
                        {"kind": "circle", "x": 0.45, "y": 0.42, "radius": 0.22, "fill": "#C68642", "outline": "#8B5A2B", "outlineWidth": 0.04},
                        {"kind": "circle", "x": -0.45, "y": 0.42, "radius": 0.11, "fill": "#F3B7A0"},
                        {"kind": "circle", "x": 0.45, "y": 0.42, "radius": 0.11, "fill": "#F3B7A0"},
                        {"kind": "circle", "radius": 0.6, "fill": "#C68642", "outline": "#8B5A2B", "outlineWidth": 0.04},
                        {"kind": "ellipse", "y": -0.17, "width": 0.5, "height": 0.36, "fill": "#F3D5A8"}]},
      "face": {"face": [{"kind": "circle", "x": -0.2, "y": 0.1, "radius": 0.075, "fill": "#2B2B2B"},
                        {"kind": "circle", "x": 0.2, "y": 0.1, "radius": 0.075, "fill": "#2B2B2B"},
                        {"kind": "circle", "x": -0.18, "y": 0.13, "radius": 0.025, "fill": "#FFFFFF"},
                        {"kind": "circle", "x": 0.22, "y": 0.13, "radius": 0.025, "fill": "#FFFFFF"},
                        {"kind": "ellipse", "y": -0.1, "width": 0.16, "height": 0.11, "fill": "#4A2C17"},
                        {"kind": "arc", "y": -0.16, "radius": 0.11, "start": 210, "end": 330, "width": 0.035, "fill": "#4A2C17"},
                        {"kind": "circle", "x": -0.36, "y": -0.12, "radius": 0.09, "fill": "#FF8FA3AA"},
                        {"kind": "circle", "x": 0.36, "y": -0.12, "radius": 0.09, "fill": "#FF8FA3AA"}]}
    }
  },
  "animations": [
    {"name": "idle", "duration": 2.4},
    {"name": "touch", "duration": 0.8},
    {"name": "wave", "duration": 1.2,
     "bones": {"armR": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": 110}, {"time": 0.6, "angle": 80},
                                   {"time": 0.9, "angle": 110}, {"time": 1.2, "angle": 0}]}}}
  ]
})";

// A round chick that hops.
inline constexpr const char* kChick = R"({
  "slots": [{"name": "body", "attachment": "body"}],
  "skins": {"default": {"body": {"body": [
    {"kind": "polygon", "points": [[-0.5, 0.35], [-0.72, 0.5], [-0.6, 0.25]], "fill": "#FFB703"},
    {"kind": "circle", "y": 0.4, "radius": 0.42, "fill": "#FFE066", "outline": "#F4A300", "outlineWidth": 0.03},
    {"kind": "ellipse", "x": -0.1, "y": 0.33, "width": 0.35, "height": 0.22, "rotation": -20, "fill": "#FFD43B"},
    {"kind": "circle", "x": 0.14, "y": 0.5, "radius": 0.05, "fill": "#2B2B2B"},
    {"kind": "polygon", "points": [[0.32, 0.45], [0.52, 0.4], [0.32, 0.34]], "fill": "#FF8C42"},
    {"kind": "circle", "x": 0.05, "y": 0.38, "radius": 0.06, "fill": "#FF8FA3AA"},
    {"kind": "capsule", "from": [-0.1, 0.02], "to": [-0.1, -0.06], "width": 0.05, "fill": "#FF8C42"},
    {"kind": "capsule", "from": [0.1, 0.02], "to": [0.1, -0.06], "width": 0.05, "fill": "#FF8C42"}]}}},
  "animations": [{"name": "jump", "duration": 0.9}, {"name": "idle", "duration": 1.6}]
})";

}  // namespace demo_art
