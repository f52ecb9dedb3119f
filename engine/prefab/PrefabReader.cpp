/*
 * Builds a tree of template objects from prefab text and returns its root, or null with the
 * collected faults as text. Parsing comes first, then a recursive walk creates each object, its
 * components and its children, while fields that refer to objects are only queued. The references
 * are resolved after the walk, because a path may name an object that comes later in the text. All
 * steps add to one error list, and a single entry in it is enough to reject the prefab.
 */
#include "engine/prefab/PrefabReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonFieldReader.h"
#include "engine/prefab/PrefabPath.h"

namespace engine {

namespace {

using nlohmann::json;

// One pass over one file: builds the tree, then points the references.
class PrefabBuild {
public:
    PrefabBuild(World& world, std::string_view fileName) : world_(world), errors_(std::string(fileName)) {}

    GameObject* Run(std::string_view text, std::string& error) {
        GameObject* root = nullptr;
        try {
            const json doc = json::parse(text);
            // BuildObject returns null only after noting a fault, so a null root always comes with
            // an error text. The document ends with this block; the queued references hold their
            // own copies of the paths.
            root = BuildObject(doc, "", nullptr);
        } catch (const json::parse_error& e) {
            errors_.Add("", std::string("malformed JSON: ") + WithoutPrefix(e.what()));
        }
        // Runs even when faults were already found, so that bad paths are reported along with
        // them. It must come before the root is destroyed, since it writes into fields of the
        // tree's components.
        if (root) ResolveReferences(*root);
        if (errors_.empty()) return root;
        if (root) world_.DestroyImmediate(root);
        error = errors_.Text();
        return nullptr;
    }

private:
    // "[json.exception.parse_error.101] parse error at line 1 ..." without its code.
    static std::string WithoutPrefix(const std::string& what) {
        const size_t end = what.find("] ");
        return end == std::string::npos ? what : what.substr(end + 2);
    }

    static bool IsOneOf(const std::string& key, std::initializer_list<std::string_view> keys) {
        for (auto k : keys)
            if (key == k) return true;
        return false;
    }

    // A value of the wrong kind is reported and reads as absent.
    const json* Member(const json& obj, const char* key, bool (json::*isKind)() const noexcept, const std::string& place,
                       std::string_view expected) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        // The kind is tested through a member pointer such as &json::is_string, so callers can use
        // get on the result without a further check. The pointer refers into obj and is valid only
        // as long as that document.
        if (!((*it).*isKind)()) {
            errors_.Add(PrefabErrors::Join(place, key), expected);
            return nullptr;
        }
        return &*it;
    }

    // Creates the object for j and, by recursion, those below it. Null means that no object was
    // made and that its components and children were not looked at, so their faults stay
    // unreported until this one is mended. A fault in an optional member is noted, but the object
    // is still built.
    GameObject* BuildObject(const json& j, const std::string& place, Transform* parent) {
        if (!j.is_object()) {
            errors_.Add(place, "expected an object");
            return nullptr;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!IsOneOf(it.key(), {"name", "tag", "layer", "active", "rect", "transform", "components", "children"}))
                errors_.Add(PrefabErrors::Join(place, it.key()), "unknown key");
        const json* name = Member(j, "name", &json::is_string, place, "expected text");
        if (!name) {
            // Member has already reported a name of the wrong kind; only a missing one is left to
            // report, so each case gives one line.
            if (!j.contains("name")) errors_.Add(place, "an object needs a \"name\"");
            return nullptr;
        }
        const json* rect = Member(j, "rect", &json::is_boolean, place, "expected true or false");
        // `rect` is read ahead of the other optional members because creating the object needs it.
        GameObject* obj = world_.CreateTemplate(name->get<std::string>(), rect && rect->get<bool>());
        if (parent) obj->transform()->SetParent(parent, false);

        if (auto* tag = Member(j, "tag", &json::is_string, place, "expected text")) obj->set_tag(tag->get<std::string>());
        // Stricter than whole-number fields of components: 3.0 is refused here, since JSON parsing
        // stores it as a floating-point value.
        if (auto* layer = Member(j, "layer", &json::is_number_integer, place, "expected a whole number"))
            obj->set_layer(layer->get<int>());
        if (auto* active = Member(j, "active", &json::is_boolean, place, "expected true or false"))
            obj->SetActive(active->get<bool>());
        // The transform is filled by the same reader as components, so unknown keys in it are
        // faults too.
        if (auto* t = Member(j, "transform", &json::is_object, place, "expected an object"))
            Fields(*t, PrefabErrors::Join(place, "transform"), *obj->transform());
        if (auto* list = Member(j, "components", &json::is_array, place, "expected a list"))
            for (size_t i = 0; i < list->size(); ++i)
                AddComponent((*list)[i], PrefabErrors::Join(place, "components[" + std::to_string(i) + "]"), *obj);
        // A child that fails returns null, which is ignored here: its fault is already noted, and
        // its siblings are still built and checked.
        if (auto* list = Member(j, "children", &json::is_array, place, "expected a list"))
            for (size_t i = 0; i < list->size(); ++i)
                BuildObject((*list)[i], PrefabErrors::Join(place, "children[" + std::to_string(i) + "]"), obj->transform());
        return obj;
    }

    void AddComponent(const json& j, const std::string& place, GameObject& obj) {
        if (!j.is_object()) return errors_.Add(place, "expected an object");
        const json* type = Member(j, "type", &json::is_string, place, "expected text");
        if (!type) {
            if (!j.contains("type")) errors_.Add(place, "a component needs a \"type\"");
            return;
        }
        const std::string typeName = type->get<std::string>();
        // From here on faults carry the type name too, as in "components[0] (Image)", which helps
        // to find the entry in a long list.
        const std::string here = place + " (" + typeName + ")";
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!IsOneOf(it.key(), {"type", "enabled", "fields"})) errors_.Add(PrefabErrors::Join(here, it.key()), "unknown key");
        auto component = ComponentRegistry::Create(typeName);
        if (!component) return errors_.Add(here, "unknown component type");
        // Ownership moves to the object, so the local pointer is empty afterwards and the returned
        // one is used to fill the component in place.
        Component* c = obj.Attach(std::move(component));
        if (auto* enabled = Member(j, "enabled", &json::is_boolean, here, "expected true or false"))
            c->set_enabled(enabled->get<bool>());
        // Without usable `fields` the component is still reflected, against an empty object: its
        // defaults stay and no unknown field can turn up.
        static const json kNoFields = json::object();
        const json* fields = Member(j, "fields", &json::is_object, here, "expected an object");
        Fields(fields ? *fields : kNoFields, PrefabErrors::Join(here, "fields"), *c);
    }

    // The reader lives for one component only, so its set of taken keys starts empty each time,
    // while errors and references build up across the whole prefab.
    void Fields(const json& fields, const std::string& place, Component& c) {
        JsonFieldReader reader(fields, place, errors_, references_);
        c.Reflect(reader);
        reader.ReportUnknownFields();
    }

    void ResolveReferences(GameObject& root) {
        for (auto& ref : references_) {
            // An empty path means no object, and the reader has already reset the field.
            if (ref.path.empty()) continue;
            GameObject* target = PrefabPath::Find(root, ref.path);
            // A path that leads nowhere leaves the field null, and the fault makes Run discard the
            // tree.
            if (!target) errors_.Add(ref.place, "no object at '" + ref.path + "' in this prefab");
            *ref.field = target;
        }
    }

    World& world_;
    PrefabErrors errors_;
    std::vector<PendingReference> references_;
};

}  // namespace

// The builder is made anew for each call, so no faults or references carry over from one prefab to
// the next. `error` is written only on failure.
GameObject* PrefabReader::Read(World& world, std::string_view text, std::string_view fileName, std::string& error) {
    return PrefabBuild(world, fileName).Run(text, error);
}

}  // namespace engine
