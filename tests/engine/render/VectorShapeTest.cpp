/*
 * Checks how shapes described in JSON are read and turned into triangles. Most tests send text
 * through VectorShape::FromJson, let Tessellate write into a MeshData, and then measure the mesh
 * by its area, vertex count, colours or index range instead of comparing exact triangles. That
 * leaves the way a shape is cut up free to change as long as the covered surface stays right.
 * Tessellate appends to the mesh it is given, so a test that reuses one must call Clear between
 * shapes. The error cases look only at the message FromJson leaves behind.
 */
#include "engine/render/VectorShape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace engine;
using nlohmann::json;

namespace {

// A text that is refused fails the test with its message, and a default shape is returned so that
// the caller can go on without touching an empty optional.
VectorShape Read(const char* text) {
    std::string error;
    auto s = VectorShape::FromJson(json::parse(text), "shape", error);
    EXPECT_TRUE(s) << error;
    return s.value_or(VectorShape{});
}

// Covered area, counting each triangle's area once (sign ignored, so a flipped
// triangle still shows up as extra area where it overlaps).
float Area(const MeshData& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        // The cross product of two sides is twice the signed area, hence the half; fabs drops the
        // sign that depends on winding.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}

// Returns void because GoogleTest's ASSERT macros need that. The lower bound is tested before the
// upper one, and an empty mesh passes.
void ExpectWellFormed(const MeshData& m) {
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (int i : m.indices) {
        ASSERT_GE(i, 0);
        ASSERT_LT(i, int(m.vertices.size()));
    }
}

}  // namespace

TEST(VectorShape, FilledAreasMatchTheGeometry) {
    struct Case {
        const char* json;
        float area;
    };
    const float pi = kPi;
    // The expected areas come from plain geometry. A rounded rect loses (4 - pi) * r * r at its
    // corners, so 2 by 1 with radius 0.25 gives 2 - (4 - pi) * 0.0625. Radius 5 on a unit square
    // is cut to 0.5, which leaves a circle. A line without "caps" gets round ones, adding a full
    // disc of radius 0.1 to the 0.6.
    const Case cases[] = {
        {R"({"kind": "circle", "x": 3, "y": 1, "radius": 0.5})", pi * 0.25f},
        {R"({"kind": "circle", "radius": 40})", pi * 1600},
        {R"({"kind": "ellipse", "width": 2, "height": 1})", pi * 1 * 0.5f},
        {R"({"kind": "rect", "width": 2, "height": 0.5, "rotation": 30})", 1},
        {R"({"kind": "roundrect", "width": 2, "height": 1, "radius": 0.25})", 2 - (4 - pi) * 0.0625f},
        {R"({"kind": "roundrect", "width": 1, "height": 1, "radius": 5})", pi * 0.25f},
        {R"({"kind": "capsule", "from": [0, 0], "to": [2, 0], "width": 1})", 2 + pi * 0.25f},
        // An L: concave, so a fan from its middle would cover the notch.
        {R"({"kind": "polygon", "points": [[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]]})", 3},
        // Clockwise points fill the same.
        {R"({"kind": "polygon", "points": [[0,2],[1,2],[1,1],[2,1],[2,0],[0,0]]})", 3},
        {R"({"kind": "arc", "radius": 1, "start": 0, "end": 270})", pi * 0.75f},
        {R"({"kind": "line", "points": [[0,0],[3,0]], "width": 0.2, "caps": "butt"})", 0.6f},
        {R"({"kind": "line", "points": [[0,0],[3,0]], "width": 0.2})", 0.6f + pi * 0.01f},
        {R"({"kind": "arc", "radius": 1, "start": 0, "end": 180, "width": 0.2, "caps": "butt"})",
         pi * (1.1f * 1.1f - 0.9f * 0.9f) / 2},
    };
    for (const Case& c : cases) {
        MeshData m;
        Read(c.json).Tessellate(m);
        ExpectWellFormed(m);
        // One percent of slack, since straight chords cut a little off every curve.
        EXPECT_NEAR(Area(m), c.area, c.area * 0.01f) << c.json;
    }
}

// Only the radius is set on these shapes, so the test also relies on a default VectorShape being a
// circle about the origin.
TEST(VectorShape, CurvesStayWithinToleranceAndSegmentsFollowSize) {
    for (float radius : {0.1f, 1.0f, 3.0f}) {
        VectorShape s;
        s.radius = radius;
        MeshData m;
        s.Tessellate(m, 0.003f);
        // The chord's middle between neighbouring rim points stays near the circle.
        std::vector<Vector2> rim;
        // The limit of half the radius leaves out a vertex at the middle, if there is one. What
        // remains must follow the rim in order, because the loop below takes neighbours in the
        // list as neighbours on the circle and wraps from the last to the first.
        for (auto& v : m.vertices)
            if (v.position.magnitude() > radius / 2) rim.push_back(v.position);
        for (size_t i = 0; i < rim.size(); ++i) {
            Vector2 mid = (rim[i] + rim[(i + 1) % rim.size()]) / 2;
            // A chord spanning twice the angle a falls short of the circle by radius * (1 - cos
            // a). At radius 1 and 0.003 that allows a of about 0.077, so some 41 chords. The extra
            // 0.0001 is for float rounding.
            EXPECT_LT(radius - mid.magnitude(), 0.0031f) << radius;
        }
    }
    auto count = [](float radius) {
        VectorShape s;
        s.radius = radius;
        MeshData m;
        s.Tessellate(m);
        return m.vertices.size();
    };
    EXPECT_LT(count(0.05f), count(1.0f));
    EXPECT_GE(count(0.001f), 12u);   // even a dot is round
    EXPECT_LE(count(1000.0f), 100u);  // and a huge disc is not a million triangles
}

TEST(VectorShape, PaintsFillGradientAndOutline) {
    MeshData m;
    Read(R"({"kind": "rect", "width": 2, "height": 2, "fill": "#ff000080"})").Tessellate(m);
    // The last pair of hex digits is alpha: 80 is 128 of 255.
    for (auto& v : m.vertices) EXPECT_EQ(v.color, (Color{1, 0, 0, 128 / 255.0f}));

    m.Clear();
    Read(R"({"kind": "circle", "radius": 1, "gradient": {"top": [1, 1, 1], "bottom": [0, 0, 0]}})").Tessellate(m);
    const Rect b = m.Bounds();
    // The colour runs linearly over the height of the bounds, with b.y as the lower edge: on this
    // circle y = -1 gives 0, y = 0 gives 0.5 and y = 1 gives 1.
    for (auto& v : m.vertices) EXPECT_NEAR(v.color.r, (v.position.y - b.y) / b.height, 1e-4f);

    m.Clear();
    Read(R"({"kind": "rect", "width": 2, "height": 2, "outline": "#0000ff", "outlineWidth": 0.2})").Tessellate(m);
    float outlineArea = 0, fillArea = 0;
    // Each triangle is copied into a small mesh of its own so that Area can measure it, and its
    // first vertex's colour decides which sum it joins. This needs outline and fill to have
    // separate vertices.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        MeshData t;
        for (int k = 0; k < 3; ++k) t.vertices.push_back(m.vertices[m.indices[i + k]]);
        t.indices = {0, 1, 2};
        (t.vertices[0].color == Color{0, 0, 1, 1} ? outlineArea : fillArea) += Area(t);
    }
    // The fill keeps its full 2 by 2 and is not cut back under the outline. The outline reaches
    // 0.1 to either side of the edge: 4.84 - 3.24 = 1.6.
    EXPECT_NEAR(fillArea, 4, 1e-4f);
    EXPECT_NEAR(outlineArea, 2.2f * 2.2f - 1.8f * 1.8f, 1e-3f);  // centred on the edge
    // The outline comes after the fill, so it is drawn over the edge.
    EXPECT_EQ(m.vertices[m.indices.back()].color, (Color{0, 0, 1, 1}));
}

TEST(VectorShape, AppendsToWhatIsThere) {
    MeshData m;
    Read(R"({"kind": "rect", "width": 1, "height": 1})").Tessellate(m);
    const size_t first = m.vertices.size();
    Read(R"({"kind": "rect", "x": 5, "width": 1, "height": 1})").Tessellate(m);
    ExpectWellFormed(m);
    // Two equal rects need equally many vertices, so a doubled count shows that the second call
    // kept the first rect and added its own.
    EXPECT_EQ(m.vertices.size(), 2 * first);
    EXPECT_NEAR(Area(m), 2, 1e-5f);
}

TEST(VectorShape, ErrorsNameThePlaceAndTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"([1, 2])", "face[2]: a shape must be an object"},
        {R"({"radius": 1})", "face[2]: missing 'kind'"},
        {R"({"kind": "sqare"})", "face[2]: unknown kind 'sqare'"},
        {R"({"kind": "circle"})", "face[2]: missing 'radius'"},
        {R"({"kind": "circle", "radius": "big"})", "face[2]: 'radius' must be a number"},
        {R"({"kind": "circle", "radius": -1})", "face[2]: 'radius' must be greater than 0"},
        {R"({"kind": "rect", "width": 1})", "face[2]: missing 'height'"},
        {R"({"kind": "polygon", "points": [[0,0],[1,0]]})", "face[2]: 'points' needs at least 3 points"},
        {R"({"kind": "polygon", "points": [[0,0],[1],[0,1]]})", "face[2]: points[1] must be [x, y]"},
        {R"({"kind": "capsule", "from": [0,0], "width": 1})", "face[2]: missing 'to'"},
        {R"({"kind": "line", "points": [[0,0],[1,0]], "width": 1, "caps": "square"})", "face[2]: 'caps' must be"},
        {R"({"kind": "arc", "radius": 1, "start": 90, "end": 10})", "face[2]: 'end' must be greater than 'start'"},
        {R"({"kind": "circle", "radius": 1, "fill": "red"})", "face[2]: 'fill' must be"},
        {R"({"kind": "circle", "radius": 1, "gradient": {"top": "#fff"}})", "face[2]: 'gradient' must be"},
        {R"({"kind": "circle", "radius": 1, "outline": "#000000", "outlineWidth": -1})",
         "face[2]: 'outlineWidth' must not be negative"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(VectorShape::FromJson(json::parse(c.json), "face[2]", error)) << c.json;
        // rfind from position 0 asks whether the error starts with the message, so entries such as
        // "'caps' must be" fix only the beginning and leave the rest of the wording open. The
        // "face[2]" is the place name passed in by the caller.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.json << " gave: " << error;
    }
}

TEST(VectorShape, DegenerateShapesDrawNothingOrSomethingSane) {
    // Repeated and collinear points must neither hang nor index out of range.
    const char* cases[] = {
        R"({"kind": "polygon", "points": [[0,0],[1,0],[2,0]]})",
        R"({"kind": "polygon", "points": [[0,0],[0,0],[0,0]]})",
        R"({"kind": "line", "points": [[1,1],[1,1]], "width": 0.1})",
        R"({"kind": "capsule", "from": [1,1], "to": [1,1], "width": 0.5})",
        R"({"kind": "polygon", "points": [[0,0],[2,2],[2,0],[0,2]]})",  // crossing
    };
    for (const char* c : cases) {
        MeshData m;
        // Read expects success, so these shapes must be accepted by the parser; being degenerate
        // is not an input error.
        Read(c).Tessellate(m);
        ExpectWellFormed(m);
        EXPECT_LE(Area(m), 4.001f) << c;  // never more than the points' bounding box
    }
}
