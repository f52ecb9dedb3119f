/*
 * Turns a tree of game objects into JSON by recursion: ObjectJson writes an object's own keys, has
 * FieldsJson run each component's Reflect over a JsonFieldWriter, then calls itself for the
 * children. The tree's root and a place string go down with each call, so the field writer has
 * both whichever object it is on. Keys come out in the order they are assigned, since ordered_json
 * keeps insertion order.
 */
#include "engine/prefab/PrefabWriter.h"

#include "engine/core/GameObject.h"
#include "engine/prefab/JsonFieldWriter.h"
#include "engine/prefab/PrefabErrors.h"

namespace engine {

namespace {

using nlohmann::ordered_json;

ordered_json FieldsJson(Component& c, GameObject& root, const std::string& place) {
    ordered_json out = ordered_json::object();
    JsonFieldWriter writer(out, root, place);
    c.Reflect(writer);
    return out;
}

ordered_json ObjectJson(GameObject& obj, GameObject& root, const std::string& place) {
    ordered_json out;
    out["name"] = obj.name();
    out["tag"] = obj.tag();
    out["layer"] = obj.layer();
    out["active"] = obj.activeSelf();
    out["rect"] = dynamic_cast<RectTransform*>(obj.transform()) != nullptr;
    out["transform"] = FieldsJson(*obj.transform(), root, PrefabErrors::Join(place, "transform"));
    ordered_json components = ordered_json::array();
    const auto& list = obj.components();
    for (size_t i = 1; i < list.size(); ++i) {  // the first is the transform
        Component& c = *list[i];
        ordered_json entry;
        entry["type"] = std::string(c.TypeName());
        // Written only when false, so a missing "enabled" stands for an enabled component.
        if (!c.enabled()) entry["enabled"] = false;
        // components.size() is the index this entry is about to take in the array, one less than i
        // because the transform is skipped: the component at i = 1 has the place "components[0]".
        entry["fields"] = FieldsJson(c, root, PrefabErrors::Join(place, "components[" + std::to_string(components.size()) + "]"));
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    ordered_json children = ordered_json::array();
    Transform* t = obj.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject& child = *t->GetChild(i)->gameObject();
        // An object waiting to be destroyed is left out together with everything below it.
        if (!child.destroyPending())
            children.push_back(ObjectJson(child, root, PrefabErrors::Join(place, "children[" + std::to_string(i) + "]")));
    }
    out["children"] = std::move(children);
    return out;
}

}  // namespace

ordered_json PrefabWriter::ToJson(GameObject& root) { return ObjectJson(root, root, ""); }

std::string PrefabWriter::ToText(GameObject& root) { return ToJson(root).dump(2) + "\n"; }

}  // namespace engine
