/*
 * Reads shapes from JSON and turns them into coloured triangle meshes. FromJson finds the kind,
 * then ReadGeometry and ReadPaint fill the shape through a ShapeReader, which remembers the first
 * error so that one check at the end decides. Tessellate takes one of two ways: a stroke becomes a
 * centre line widened into a band, any other kind a closed contour that is filled. Both are laid
 * out in local coordinates, turned and moved by Place, and then rid of repeated points, because
 * the band code needs a direction for each edge.
 */
#include "engine/render/VectorShape.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

// Missing alpha stays 1, so [1, 0.5, 0] gives an opaque colour. An array that fails leaves `out`
// as it was, since the parts are gathered first.
bool ColorFromJson(const json& j, Color& out) {
    if (j.is_string()) return Color::FromHex(j.get_ref<const std::string&>().c_str(), out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        parts[i] = j[i].get<float>();
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

namespace {

// ---- Reading -------------------------------------------------------------

struct KindName {
    const char* name;
    VectorShape::Kind kind;
};
constexpr KindName kKinds[] = {
    {"circle", VectorShape::Kind::Circle},   {"ellipse", VectorShape::Kind::Ellipse},
    {"rect", VectorShape::Kind::Rect},       {"roundrect", VectorShape::Kind::RoundRect},
    {"polygon", VectorShape::Kind::Polygon}, {"capsule", VectorShape::Kind::Capsule},
    {"line", VectorShape::Kind::Line},       {"arc", VectorShape::Kind::Arc},
};

// A key that the reading code below starts to use must be added here too, or WarnUnknownKeys
// reports it as ignored.
constexpr const char* kKnownKeys[] = {
    "kind", "name", "x", "y", "width", "height", "radius", "rotation", "points", "from", "to",
    "caps", "start", "end", "fill", "outline", "outlineWidth", "gradient",
};

// Reads fields of one shape object, remembering the first problem.
class ShapeReader {
public:
    ShapeReader(const json& j, std::string_view where) : j_(j), where_(where) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(const std::string& what) {
        if (error_.empty()) error_ = std::string(where_) + ": " + what;
    }
    bool Has(const char* key) const { return j_.contains(key); }

    // A missing key is fine and gives the fallback; a key of the wrong type is an error.
    float Number(const char* key, float fallback) {
        if (!Has(key)) return fallback;
        if (!j_[key].is_number()) {
            Fail(std::string("'") + key + "' must be a number");
            return fallback;
        }
        return j_[key].get<float>();
    }
    // Unlike Number, this treats a missing key as an error. The test is written as !(v > 0) so
    // that NaN would fail as well as 0 and negative values.
    float Positive(const char* key) {
        if (!Has(key)) {
            Fail(std::string("missing '") + key + "'");
            return 1;
        }
        float v = Number(key, 1);
        if (!failed() && !(v > 0)) Fail(std::string("'") + key + "' must be greater than 0");
        return v;
    }
    Vector2 Point(const json& p, const std::string& name) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            Fail(name + " must be [x, y]");
            return {};
        }
        return {p[0].get<float>(), p[1].get<float>()};
    }
    std::vector<Vector2> Points(size_t minimum) {
        std::vector<Vector2> out;
        if (!Has("points") || !j_["points"].is_array()) {
            Fail("missing 'points' (a list of [x, y])");
            return out;
        }
        // A malformed point is still added, as (0, 0), but its error is recorded before the count
        // is checked and so is the one reported.
        for (size_t i = 0; i < j_["points"].size(); ++i)
            out.push_back(Point(j_["points"][i], "points[" + std::to_string(i) + "]"));
        if (out.size() < minimum)
            Fail("'points' needs at least " + std::to_string(minimum) + " points");
        return out;
    }
    Vector2 RequiredPoint(const char* key) {
        if (!Has(key)) {
            Fail(std::string("missing '") + key + "'");
            return {};
        }
        return Point(j_[key], std::string("'") + key + "'");
    }
    Color ColorAt(const json& c, const std::string& name) {
        Color out;
        if (!ColorFromJson(c, out)) Fail(name + " must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
        return out;
    }
    const json& operator[](const char* key) const { return j_[key]; }
    void WarnUnknownKeys() const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = false;
            for (const char* k : kKnownKeys) known = known || it.key() == k;
            if (!known) Log::Warning("{}: unknown key '{}' ignored", where_, it.key());
        }
    }

private:
    // Both the JSON and the `where_` text are borrowed, so they must outlive the reader.
    const json& j_;
    std::string_view where_;
    std::string error_;
};

// The match is exact, capitals included: "Circle" is not found.
std::optional<VectorShape::Kind> KindFromName(const std::string& name) {
    for (auto& k : kKinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

// Reads what the kind needs and leaves other fields at their defaults. Values in braces are
// evaluated left to right, so a missing width is reported before a missing height.
void ReadGeometry(ShapeReader& r, VectorShape& s) {
    using K = VectorShape::Kind;
    s.center = {r.Number("x", 0), r.Number("y", 0)};
    s.rotation = r.Number("rotation", 0);
    switch (s.kind) {
        case K::Circle: s.radius = r.Positive("radius"); break;
        case K::Ellipse:
        case K::Rect: s.size = {r.Positive("width"), r.Positive("height")}; break;
        case K::RoundRect:
            s.size = {r.Positive("width"), r.Positive("height")};
            s.radius = r.Positive("radius");
            break;
        case K::Polygon: s.points = r.Points(3); break;
        case K::Capsule:
            s.points = {r.RequiredPoint("from"), r.RequiredPoint("to")};
            s.width = r.Positive("width");
            break;
        case K::Line:
            s.points = r.Points(2);
            s.width = r.Positive("width");
            break;
        case K::Arc:
            s.radius = r.Positive("radius");
            s.startAngle = r.Number("start", 0);
            s.endAngle = r.Number("end", 360);
            // Width 0 marks a filled pie slice; a positive width makes the arc a stroke along the
            // curve, as IsStroke decides.
            s.width = r.Has("width") ? r.Positive("width") : 0;
            // The tessellation needs a positive sweep. An arc across the zero angle is written as
            // 350 to 370; 350 to 10 is refused.
            if (!r.failed() && !(s.endAngle > s.startAngle)) r.Fail("'end' must be greater than 'start'");
            break;
    }
    if (r.Has("caps")) {
        const json& caps = r["caps"];
        if (caps != "round" && caps != "butt") r.Fail("'caps' must be \"round\" or \"butt\"");
        s.roundCaps = caps == "round";
    }
}

// The shape's smaller extent: the default outline is a twentieth of it.
float SmallerExtent(const VectorShape& s) {
    using K = VectorShape::Kind;
    switch (s.kind) {
        case K::Circle: return 2 * s.radius;
        case K::Ellipse:
        case K::Rect:
        case K::RoundRect: return std::min(s.size.x, s.size.y);
        case K::Arc: return s.width > 0 ? s.width : s.radius;
        case K::Capsule:
        case K::Line: return s.width;
        case K::Polygon: break;
    }
    // Starting from the opposite extremes lets the first point set all four bounds. The box is
    // that of the points as given, before rotation.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (auto p : s.points) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    return std::min(maxX - minX, maxY - minY);
}

// Runs after ReadGeometry, because the default outline width comes from the finished geometry: a
// 40 by 10 rectangle gets 10 / 20 = 0.5. An 'outlineWidth' without an 'outline' has no effect.
void ReadPaint(ShapeReader& r, VectorShape& s) {
    if (r.Has("fill")) s.fill = r.ColorAt(r["fill"], "'fill'");
    if (r.Has("outline")) {
        s.outline = r.ColorAt(r["outline"], "'outline'");
        s.outlineWidth = r.Number("outlineWidth", SmallerExtent(s) / 20);
        if (!r.failed() && s.outlineWidth < 0) r.Fail("'outlineWidth' must not be negative");
    }
    if (r.Has("gradient")) {
        const json& g = r["gradient"];
        if (!g.is_object() || !g.contains("top") || !g.contains("bottom")) {
            r.Fail("'gradient' must be {\"top\": colour, \"bottom\": colour}");
            return;
        }
        s.gradientTop = r.ColorAt(g["top"], "'gradient.top'");
        s.gradientBottom = r.ColorAt(g["bottom"], "'gradient.bottom'");
    }
}


// ---- Tessellating --------------------------------------------------------

constexpr int kMaxSegmentsPerCircle = 96;

// Segments for an arc of `radius` and `sweep` degrees whose chords stay within
// `tolerance` of the curve.
int SegmentCount(float radius, float sweep, float tolerance) {
    // A chord over the angle `step` strays from the circle by radius * (1 - cos(step / 2)), and
    // this is solved for step. Radius 1 and tolerance 0.01 give a step of about 0.283 radians, so
    // a full circle takes 23 segments. The tolerance must be above 0, or step would be 0.
    const float t = std::min(tolerance / std::max(radius, 1e-6f), 1.0f);
    const float step = 2 * std::acos(1 - t);
    const int wanted = int(std::ceil(sweep * kDeg2Rad / step));
    // The least is one segment per 30 degrees and at least two; the most shrinks with the sweep,
    // so a quarter circle may have 24 of the 96.
    const int least = std::max(2, int(std::ceil(sweep / 30)));
    const int most = std::max(least, int(std::ceil(kMaxSegmentsPerCircle * sweep / 360)));
    return std::clamp(wanted, least, most);
}

Vector2 OnEllipse(Vector2 c, Vector2 radii, float degrees) {
    const float a = degrees * kDeg2Rad;
    return {c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)};
}

// Appends segments + 1 points from a0 to a1 (degrees, counter-clockwise).
void AppendArc(std::vector<Vector2>& pts, Vector2 c, Vector2 radii, float a0, float a1, int segments) {
    // Each angle is calculated from i, not by adding steps, so rounding does not build up towards
    // a1.
    for (int i = 0; i <= segments; ++i) pts.push_back(OnEllipse(c, radii, a0 + (a1 - a0) * i / segments));
}

std::vector<Vector2> EllipseContour(Vector2 radii, float tolerance) {
    std::vector<Vector2> pts;
    // The larger radius asks for the most segments, so it sets the count for the whole ellipse.
    AppendArc(pts, {}, radii, 0, 360, SegmentCount(std::max(radii.x, radii.y), 360, tolerance));
    // The point at 360 degrees repeats the one at 0, and a closed contour must hold it once.
    pts.pop_back();
    return pts;
}

std::vector<Vector2> RoundRectContour(Vector2 size, float radius, float tolerance) {
    // The radius is held to half the shorter side: a 10 by 4 box with radius 3 gets r = 2, hx = 3
    // and hy = 0. Neighbouring arcs then meet in one point, which WithoutRepeats drops later.
    const float r = std::min({radius, size.x / 2, size.y / 2});
    const float hx = size.x / 2 - r, hy = size.y / 2 - r;
    const int n = SegmentCount(r, 90, tolerance);
    std::vector<Vector2> pts;
    // Counter-clockwise from the bottom right corner; the straight sides are the edges between the
    // end of one arc and the start of the next.
    AppendArc(pts, {hx, -hy}, {r, r}, 270, 360, n);
    AppendArc(pts, {hx, hy}, {r, r}, 0, 90, n);
    AppendArc(pts, {-hx, hy}, {r, r}, 90, 180, n);
    AppendArc(pts, {-hx, -hy}, {r, r}, 180, 270, n);
    return pts;
}

float AngleOf(Vector2 d) { return std::atan2(d.y, d.x) * kRad2Deg; }

// A bar from a to b of the given half width, with round ends.
std::vector<Vector2> CapsuleContour(Vector2 a, Vector2 b, float half, float tolerance) {
    // When a and b are the same point, atan2 gives 0 and the two half circles make a full disc.
    const float angle = AngleOf(b - a);
    const int n = SegmentCount(half, 180, tolerance);
    std::vector<Vector2> pts;
    AppendArc(pts, b, {half, half}, angle - 90, angle + 90, n);
    AppendArc(pts, a, {half, half}, angle + 90, angle + 270, n);
    return pts;
}

// Consecutive equal points make edges without a direction; drop them.
std::vector<Vector2> WithoutRepeats(const std::vector<Vector2>& pts, bool closed) {
    std::vector<Vector2> out;
    for (auto p : pts)
        if (out.empty() || (p - out.back()).sqrMagnitude() > 1e-12f) out.push_back(p);
    if (closed && out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= 1e-12f) out.pop_back();
    return out;
}

// Positive for counter-clockwise points, negative for clockwise: (0,0), (2,0), (2,1), (0,1) gives
// 2.
float SignedArea(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Positive when the way from o through a to b turns left, 0 when the three lie on a line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Holds for counter-clockwise triangles only; a point on an edge counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Returns the index of the first new vertex, to which callers add their own offsets. The white is
// replaced later by Paint or PaintGradient.
int AddVertices(MeshData& m, const std::vector<Vector2>& pts) {
    const int base = int(m.vertices.size());
    for (auto p : pts) m.vertices.push_back({p, Color::white(), {}});
    return base;
}

void AddTriangle(MeshData& m, int a, int b, int c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// A convex contour: a fan around its centroid.
void FillConvex(MeshData& m, const std::vector<Vector2>& pts) {
    // The average of the corners of a convex contour lies inside it, so no triangle of the fan
    // folds over another. The contour must not be empty.
    Vector2 hub;
    for (auto p : pts) hub += p;
    hub = hub / float(pts.size());
    const int base = AddVertices(m, pts);
    m.vertices.push_back({hub, Color::white(), {}});
    const int h = int(m.vertices.size()) - 1, n = int(pts.size());
    for (int i = 0; i < n; ++i) AddTriangle(m, h, base + i, base + (i + 1) % n);
}

// An ear is a corner that turns left and whose triangle holds no other corner of the ring, so
// cutting it off leaves the rest a simple polygon. Straight corners are refused, as their triangle
// has no area.
bool IsEar(const std::vector<Vector2>& pts, const std::vector<int>& ring, size_t i) {
    const size_t n = ring.size();
    const Vector2 a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
    if (Cross(a, b, c) <= 0) return false;
    for (size_t k = 0; k < n; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (InTriangle(pts[ring[k]], a, b, c)) return false;
    }
    return true;
}

// Any simple polygon, by clipping ears.
void FillPolygon(MeshData& m, std::vector<Vector2> pts) {
    // IsEar takes left turns as convex, so a clockwise polygon is turned round first.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    const int base = AddVertices(m, pts);
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = int(i);
    while (ring.size() > 3) {
        size_t ear = ring.size();
        // The ring's size stands for "none found", and the second condition stops the search at
        // the first ear.
        for (size_t i = 0; i < ring.size() && ear == ring.size(); ++i)
            if (IsEar(pts, ring, i)) ear = i;
        if (ear == ring.size()) break;  // what is left is degenerate (straight or crossing)
        const size_t n = ring.size();
        AddTriangle(m, base + ring[(ear + n - 1) % n], base + ring[ear], base + ring[(ear + 1) % n]);
        ring.erase(ring.begin() + long(ear));
    }
    // With three corners left this adds the last triangle, so a square gives one ear and this one.
    // After an early break it fans out whatever remains.
    for (size_t i = 1; i + 1 < ring.size(); ++i) AddTriangle(m, base + ring[0], base + ring[i], base + ring[i + 1]);
}

// For a step to the right, (1, 0), this is (0, -1), below the path. On a counter-clockwise contour
// it points outwards. The points must differ, or there is no direction.
Vector2 RightNormal(Vector2 from, Vector2 to) {
    Vector2 d = (to - from).normalized();
    return {d.y, -d.x};
}

// The two sides of a band of `half` width on each side of a path, mitred at corners.
void OffsetPath(const std::vector<Vector2>& pts, bool closed, float half,
                std::vector<Vector2>& right, std::vector<Vector2>& left) {
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const bool first = i == 0, last = i + 1 == n;
        // The ends of an open path have one edge each, so they borrow its normal for the missing
        // side and are cut square.
        Vector2 in = (first && !closed) ? Vector2{} : RightNormal(pts[(i + n - 1) % n], pts[i]);
        Vector2 out = (last && !closed) ? Vector2{} : RightNormal(pts[i], pts[(i + 1) % n]);
        if (first && !closed) in = out;
        if (last && !closed) out = in;
        Vector2 miter = (in + out).normalized();
        // When the path turns straight back the two normals cancel out, so the incoming one is
        // used.
        if (miter.sqrMagnitude() == 0) miter = in;
        // Dividing by the cosine keeps the band's width through a corner: at a right angle it is
        // about 0.707, so the corner moves out by 1.41 times half. The floor of 0.25 limits spikes
        // at sharp corners to four times half.
        const float reach = half / std::max(Vector2::Dot(miter, in), 0.25f);
        right.push_back(pts[i] + miter * reach);
        left.push_back(pts[i] - miter * reach);
    }
}

void AddBand(MeshData& m, const std::vector<Vector2>& pts, bool closed, float half) {
    std::vector<Vector2> right, left;
    OffsetPath(pts, closed, half, right, left);
    const int r = AddVertices(m, right), l = AddVertices(m, left);
    // A closed band has an extra piece from the last point back to the first, which the modulo
    // below reaches.
    const int n = int(pts.size()), segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % n;
        AddTriangle(m, r + i, r + j, l + j);
        AddTriangle(m, r + i, l + j, l + i);
    }
}

// A half disc closing the end of a stroke at `p`, facing away along `outward`.
void AddCap(MeshData& m, Vector2 p, Vector2 outward, float half, float tolerance) {
    std::vector<Vector2> rim;
    const float angle = AngleOf(outward);
    // The half circle starts and ends on the two corners where the band stops, so cap and band
    // join without a gap.
    AppendArc(rim, p, {half, half}, angle - 90, angle + 90, SegmentCount(half, 180, tolerance));
    const int base = AddVertices(m, rim);
    m.vertices.push_back({p, Color::white(), {}});
    const int hub = int(m.vertices.size()) - 1;
    for (int i = 0; i + 1 < int(rim.size()); ++i) AddTriangle(m, hub, base + i, base + i + 1);
}

// Needs at least two points, because each cap takes its direction from the point next to the end.
// Without round caps the stroke stops exactly at its end points.
void AddStroke(MeshData& m, const std::vector<Vector2>& pts, float half, bool roundCaps, float tolerance) {
    AddBand(m, pts, false, half);
    if (!roundCaps) return;
    AddCap(m, pts.front(), pts.front() - pts[1], half, tolerance);
    AddCap(m, pts.back(), pts.back() - pts[pts.size() - 2], half, tolerance);
}

void Paint(MeshData& m, Color c) {
    for (auto& v : m.vertices) v.color = c;
}

// The bounds are taken after the shape is placed, so the gradient runs straight up even on a
// turned shape. A mesh without height takes the bottom colour.
void PaintGradient(MeshData& m, Color top, Color bottom) {
    const Rect b = m.Bounds();
    for (auto& v : m.vertices) {
        const float t = b.height > 0 ? (v.position.y - b.y) / b.height : 0;
        v.color = Color::Lerp(bottom, top, t);
    }
}

// Turns about the local origin first, counter-clockwise for positive degrees, and then moves: at
// 90 degrees (1, 0) becomes (0, 1) plus `at`.
void Place(std::vector<Vector2>& pts, Vector2 at, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    for (auto& p : pts) p = {at.x + p.x * c - p.y * s, at.y + p.x * s + p.y * c};
}

// The outline of a closed kind, placed at the shape's position and rotation.
std::vector<Vector2> ClosedContour(const VectorShape& s, float tolerance) {
    using K = VectorShape::Kind;
    std::vector<Vector2> pts;
    switch (s.kind) {
        case K::Circle: pts = EllipseContour({s.radius, s.radius}, tolerance); break;
        case K::Ellipse: pts = EllipseContour(s.size / 2, tolerance); break;
        case K::Rect: {
            const Vector2 h = s.size / 2;
            pts = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            break;
        }
        case K::RoundRect: pts = RoundRectContour(s.size, s.radius, tolerance); break;
        case K::Polygon: pts = s.points; break;
        case K::Capsule: pts = CapsuleContour(s.points[0], s.points[1], s.width / 2, tolerance); break;
        case K::Arc: {
            // A sweep beyond a full turn would cover the same ground twice, so it is held to 360
            // and drawn as a whole circle, without the centre point.
            const float sweep = std::min(s.endAngle - s.startAngle, 360.0f);
            if (sweep >= 360) {
                pts = EllipseContour({s.radius, s.radius}, tolerance);
                break;
            }
            // Starting at the centre makes a pie slice. Above 180 degrees it is no longer convex,
            // which is why Tessellate fills arcs with FillPolygon.
            pts.push_back({});
            AppendArc(pts, {}, {s.radius, s.radius}, s.startAngle, s.startAngle + sweep,
                      SegmentCount(s.radius, sweep, tolerance));
            break;
        }
        // Lines go through StrokePath; the case is here to complete the switch.
        case K::Line: break;
    }
    Place(pts, s.center, s.rotation);
    return WithoutRepeats(pts, true);
}

// The centre line of a stroked kind (line, arc with a width), placed.
std::vector<Vector2> StrokePath(const VectorShape& s, float tolerance) {
    std::vector<Vector2> pts;
    if (s.kind == VectorShape::Kind::Line) {
        pts = s.points;
    } else {
        // A full turn stays an open path here, so with round caps its two ends overlap where they
        // meet.
        const float sweep = std::min(s.endAngle - s.startAngle, 360.0f);
        AppendArc(pts, {}, {s.radius, s.radius}, s.startAngle, s.startAngle + sweep,
                  SegmentCount(s.radius, sweep, tolerance));
    }
    Place(pts, s.center, s.rotation);
    return WithoutRepeats(pts, false);
}

bool IsStroke(const VectorShape& s) {
    return s.kind == VectorShape::Kind::Line || (s.kind == VectorShape::Kind::Arc && s.width > 0);
}

}  // namespace

// Appends to `out`, keeping what it already holds. A shape whose points collapse to fewer than two
// for a stroke, or three for a contour, adds nothing.
void VectorShape::Tessellate(MeshData& out, float tolerance) const {
    MeshData body, rim;
    const bool outlined = outline && outlineWidth > 0;
    if (IsStroke(*this)) {
        const auto path = StrokePath(*this, tolerance);
        if (path.size() < 2) return;
        // The outline is a wider stroke that shows past the body: width 4 and outline 1 give half
        // widths 3 and 2. With butt caps both stop at the same end points, so the outline shows
        // along the sides only.
        if (outlined) AddStroke(rim, path, width / 2 + outlineWidth, roundCaps, tolerance);
        AddStroke(body, path, width / 2, roundCaps, tolerance);
    } else {
        const auto contour = ClosedContour(*this, tolerance);
        if (contour.size() < 3) return;
        if (kind == Kind::Polygon || kind == Kind::Arc) FillPolygon(body, contour);
        else FillConvex(body, contour);
        // The band is centred on the edge, so an outline of width 2 reaches 1 inwards and 1
        // outwards.
        if (outlined) AddBand(rim, contour, true, outlineWidth / 2);
    }
    // The gradient needs both colours and then replaces the fill; the outline keeps its single
    // colour.
    if (gradientTop && gradientBottom) PaintGradient(body, *gradientTop, *gradientBottom);
    else Paint(body, fill);
    if (outlined) Paint(rim, *outline);
    // A stroke's outline lies under it; a filled shape's outline lies over its edge.
    if (IsStroke(*this)) {
        out.Append(rim);
        out.Append(body);
    } else {
        out.Append(body);
        out.Append(rim);
    }
}

// On failure it returns nullopt and sets `error`; on success `error` is left untouched.
std::optional<VectorShape> VectorShape::FromJson(const json& j, std::string_view where,
                                                 std::string& error) {
    if (!j.is_object()) {
        error = std::string(where) + ": a shape must be an object";
        return std::nullopt;
    }
    ShapeReader r(j, where);
    if (!j.contains("kind") || !j["kind"].is_string()) {
        error = std::string(where) + ": missing 'kind'";
        return std::nullopt;
    }
    const std::string& kindName = j["kind"].get_ref<const std::string&>();
    auto kind = KindFromName(kindName);
    if (!kind) {
        error = std::string(where) + ": unknown kind '" + kindName +
                "' (circle, ellipse, rect, roundrect, polygon, capsule, line, arc)";
        return std::nullopt;
    }
    VectorShape s;
    s.kind = *kind;
    ReadGeometry(r, s);
    if (!r.failed()) ReadPaint(r, s);
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    // Reached only for a shape that was read in full, so a failed one reports its error without
    // extra warnings.
    r.WarnUnknownKeys();
    return s;
}

}  // namespace engine
