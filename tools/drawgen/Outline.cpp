/*
 * Reads a shape from JSON and turns it into a chain of edges, each a list of points whose last one
 * is where the next edge begins. FromJson picks a builder by kind; ellipses and flowers both go
 * through RoundEdges, and closed and open paths share PathEdges. Length and PointAlong measure a
 * line by its straight pieces, so curves are only as exact as their sampling. The checks here
 * report through Fail, which throws with the caller's location in front.
 */
#include "tools/drawgen/Outline.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace drawgen {

namespace {

constexpr int kCurveSteps = 48;   // per cubic curve
constexpr int kRoundSteps = 360;  // per ellipse or flower

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// The fallback covers only a missing key; a key with a value of another type, even null, is an
// error.
float Number(const nlohmann::ordered_json& j, const char* key, const std::string& where, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}

// The 0 passed on is never used, as the key is known to be present.
float Required(const nlohmann::ordered_json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) Fail(where, std::string("\"") + key + "\" is missing");
    return Number(j, key, where, 0);
}

Vector2 Point(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(where, "a point must be [x, y], not " + j.dump());
    return {j[0].get<float>(), j[1].get<float>()};
}

// The four weights add up to 1; t = 0 gives p0 and t = 1 gives p1.
Vector2 Cubic(Vector2 p0, Vector2 c1, Vector2 c2, Vector2 p1, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

// Points of a closed round shape, clockwise from `start` degrees, cut into
// `pieces` equal turns, each turn its own edge.
std::vector<Polyline> RoundEdges(Vector2 centre, float start, int pieces, auto radiusAt) {
    std::vector<Polyline> edges(static_cast<size_t>(pieces));
    // Integer division: 8 pieces get 45 steps of one degree each. The step below is derived from
    // perPiece * pieces, so the turns add up to a full circle even if there is a remainder.
    const int perPiece = kRoundSteps / pieces;
    const float step = 2 * std::numbers::pi_v<float> / float(perPiece * pieces);
    // Both ends are included, so a piece's last point is computed from the same k as the next
    // piece's first.
    for (int p = 0; p < pieces; ++p)
        for (int s = 0; s <= perPiece; ++s) {
            const int k = p * perPiece + s;
            // Subtracting makes the angle fall as k grows, which runs clockwise with y pointing
            // up; a start of 90 begins at the top.
            const float a = start * std::numbers::pi_v<float> / 180 - step * float(k);
            // radiusAt gets the absolute angle and the turn since the start, both in radians, and
            // returns separate x and y radii.
            const Vector2 r = radiusAt(a, float(k) * step);
            edges[size_t(p)].push_back({centre.x + r.x * std::cos(a), centre.y + r.y * std::sin(a)});
        }
    return edges;
}

}  // namespace

float Length(const Polyline& line) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += Vector2::Distance(line[i - 1], line[i]);
    return total;
}

// Uses up the distance piece by piece and interpolates inside the piece where it runs out. A
// distance beyond the end gives the last point; the line must not be empty.
Vector2 PointAlong(const Polyline& line, float distance) {
    for (size_t i = 1; i < line.size(); ++i) {
        const float piece = Vector2::Distance(line[i - 1], line[i]);
        // Repeated points make pieces of length 0, which are passed over to avoid dividing by
        // zero.
        if (distance <= piece && piece > 0) return Vector2::Lerp(line[i - 1], line[i], distance / piece);
        distance -= piece;
    }
    return line.back();
}

Outline Outline::FromJson(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) Fail(where, "an outline needs a \"kind\"");
    const std::string kind = j["kind"];
    if (kind == "ellipse") return Ellipse(j, where);
    if (kind == "polygon") return Polygon(j, where);
    if (kind == "path") return PathOf(j, where);
    if (kind == "flower") return Flower(j, where);
    Fail(where, "unknown outline kind \"" + kind + "\"");
}

Outline Outline::Ellipse(const nlohmann::ordered_json& j, const std::string& where) {
    const Vector2 centre{Number(j, "x", where, 0), Number(j, "y", where, 0)};
    const Vector2 half{Required(j, "width", where) / 2, Required(j, "height", where) / 2};
    Outline o;
    // A single piece: the start is the only break, and the edge comes back to it.
    o.edges_ = RoundEdges(centre, Number(j, "start", where, 90), 1, [half](float, float) { return half; });
    return o;
}

Outline Outline::Polygon(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
        Fail(where, "a polygon needs at least three points");
    std::vector<Vector2> corners;
    for (const auto& p : j["points"]) corners.push_back(Point(p, where));
    Outline o;
    // The modulo joins the last corner to the first, so the points need not repeat the start.
    for (size_t i = 0; i < corners.size(); ++i) o.edges_.push_back({corners[i], corners[(i + 1) % corners.size()]});
    return o;
}

namespace {
// The segments of a path, cut into edges at every end that is not smooth.
std::vector<Polyline> PathEdges(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.contains("start") || !j.contains("segments") || !j["segments"].is_array() || j["segments"].empty())
        Fail(where, "a path needs a \"start\" and \"segments\"");
    std::vector<Polyline> edges;
    Polyline edge{Point(j["start"], where)};
    for (size_t s = 0; s < j["segments"].size(); ++s) {
        const auto& seg = j["segments"][s];
        const std::string at = where + " segment " + std::to_string(s);
        if (!seg.is_object() || !seg.contains("to")) Fail(at, "a segment needs \"to\"");
        const Vector2 from = edge.back(), to = Point(seg["to"], at);
        if (seg.contains("c1") != seg.contains("c2")) Fail(at, "a curve needs both \"c1\" and \"c2\"");
        if (seg.contains("c1")) {
            const Vector2 c1 = Point(seg["c1"], at), c2 = Point(seg["c2"], at);
            // k starts at 1 because `from` is already the edge's last point.
            for (int k = 1; k <= kCurveSteps; ++k) edge.push_back(Cubic(from, c1, c2, to, float(k) / kCurveSteps));
        } else {
            edge.push_back(to);
        }
        // A smooth end leaves the edge unfinished, so the next segment's points join it and no
        // corner arises here.
        if (seg.value("smooth", false)) continue;
        edges.push_back(edge);
        edge = {to};
    }
    if (edge.size() > 1) edges.push_back(edge);  // ended smoothly: the last stretch runs on to the start
    return edges;
}
}  // namespace

Outline Outline::PathOf(const nlohmann::ordered_json& j, const std::string& where) {
    Outline o;
    o.edges_ = PathEdges(j, where);
    const Vector2 start = o.edges_.front().front();
    // A gap over 0.01 units is closed by a straight edge of its own; a smaller one is removed by
    // moving the last point onto the start, so no tiny edge appears.
    if (Vector2::Distance(o.edges_.back().back(), start) > 0.01f) o.edges_.push_back({o.edges_.back().back(), start});
    else o.edges_.back().back() = start;
    // Catches a lone straight segment that ends at its own start.
    if (o.edges_.size() == 1 && o.edges_.front().size() < 3) Fail(where, "a path must enclose something");
    return o;
}

Polyline Outline::OpenPath(const nlohmann::ordered_json& j, const std::string& where) {
    Polyline all;
    // Each later edge begins with the point the previous one ended on, so that point is skipped.
    for (const Polyline& e : PathEdges(j, where)) all.insert(all.end(), e.begin() + (all.empty() ? 0 : 1), e.end());
    return all;
}

Outline Outline::Flower(const nlohmann::ordered_json& j, const std::string& where) {
    const Vector2 centre{Number(j, "x", where, 0), Number(j, "y", where, 0)};
    const float radius = Required(j, "radius", where);
    const float depth = Number(j, "depth", where, 0.2f);
    const int petals = int(Required(j, "petals", where));
    // Dividing 360 keeps the samples one degree apart and puts a sample on each notch.
    if (petals < 3 || kRoundSteps % petals != 0) Fail(where, "\"petals\" must be at least 3 and divide 360");
    Outline o;
    // The sine is zero at each notch and 1 in size halfway between: radius 150 with depth 0.2
    // swings from 120 to 150.
    o.edges_ = RoundEdges(centre, Number(j, "start", where, 90), petals, [=](float, float turned) {
        // Round lobes meeting in sharp notches; each edge runs notch to notch.
        const float r = radius * (1 - depth + depth * std::fabs(std::sin(float(petals) * turned / 2)));
        return Vector2{r, r};
    });
    return o;
}

Polyline Outline::Path() const {
    Polyline all;
    // Leaves out each edge's end, as the next edge starts there and the last one ends at the first
    // start. An edge must hold at least one point.
    for (const Polyline& e : edges_) all.insert(all.end(), e.begin(), e.end() - 1);
    return all;
}

}  // namespace drawgen
