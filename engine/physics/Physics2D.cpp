/*
 * Answers queries by collecting the enabled colliders afresh and asking them one by one, so the
 * cost grows with their number. A single ray result is the front of the full sorted list, while a
 * single point query stops at the first match in the world's order.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace engine {

std::vector<Collider2D*> Physics2D::ActiveColliders() {
    if (!Engine::HasCurrent()) {
        Log::Warning("Physics2D: no running engine, so no colliders to query");
        return {};
    }
    std::vector<Collider2D*> all = Engine::Current().world().FindObjectsOfType<Collider2D>();
    std::erase_if(all, [](Collider2D* c) { return !c->isActiveAndEnabled(); });
    return all;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    // Colliders expect a unit direction; with one, d is in world units whatever length the caller
    // passed.
    const Vector2 dir = direction.normalized();
    if (dir == Vector2{}) {
        Log::Warning("Physics2D.Raycast: the direction is zero, so the ray goes nowhere");
        return {};
    }
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(distance >= 0)) return {};
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : ActiveColliders()) {
        float d = 0;
        if (c->Raycast(origin, dir, distance, d)) hits.push_back({c, c->transform(), origin + dir * d, d});
    }
    // Ties keep the world's order, for instance when several colliders contain the origin and all
    // report 0.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> all = ActiveColliders();
    std::erase_if(all, [point](Collider2D* c) { return !c->OverlapPoint(point); });
    return all;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    for (Collider2D* c : ActiveColliders())
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

}  // namespace engine
