/*
 * Copying runs Reflect twice: on the original with a recorder that stores each value under its
 * name, then on the copy with a player that moves the values in. Both runs must list the same
 * fields in the same order. At the first difference the player stops, so fields before it are
 * copied and later ones stay as they were.
 */
#include "engine/core/FieldCopy.h"

#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/UniformFieldVisitor.h"

namespace engine {

namespace {

using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Color, std::vector<int>,
                                std::vector<float>, std::vector<std::string>, std::vector<Vector2>,
                                std::vector<Vector3>, WeakRef<GameObject>, std::vector<WeakRef<GameObject>>,
                                nlohmann::json>;

struct RecordedField {
    std::string name;
    FieldValue value;
};

// Reads every field and changes none.
class FieldRecorder : public UniformFieldVisitor<FieldRecorder> {
public:
    template <class T>
    void Visit(std::string_view name, const T& v) {
        // Naming the type outright stores the value as exactly T, with no conversion to another
        // alternative; the player's type check relies on this.
        fields.push_back({std::string(name), FieldValue(std::in_place_type<T>, v)});
    }

    std::vector<RecordedField> fields;
};

// Hands the recorded values out in their order, each to the field of the same name and kind.
class FieldPlayer : public UniformFieldVisitor<FieldPlayer> {
public:
    FieldPlayer(std::vector<RecordedField>& fields, std::string_view typeName) : fields_(fields), typeName_(typeName) {}

    template <class T>
    void Visit(std::string_view name, T& v) {
        if (outOfStep_) return;
        // Position, name and type must all agree. If x and y were recorded and the copy lists x
        // and z, x is copied and z ends the copying.
        if (next_ >= fields_.size() || fields_[next_].name != name || !std::holds_alternative<T>(fields_[next_].value))
            return OutOfStep(name);
        v = std::move(std::get<T>(fields_[next_++].value));
    }

    // Reports recorded fields that the copy never asked for.
    void Finish() {
        // Catches a copy that lists fewer fields; one that lists more already fails in Visit, once
        // next_ reaches the end.
        if (!outOfStep_ && next_ < fields_.size()) OutOfStep(fields_[next_].name);
    }

private:
    void OutOfStep(std::string_view name) {
        outOfStep_ = true;
        Log::Error("Copy of a {}: its fields are not listed alike on the original and a new one (at '{}'); "
                   "the copy keeps its defaults from there on",
                   typeName_, name);
    }

    std::vector<RecordedField>& fields_;
    std::string_view typeName_;
    size_t next_ = 0;
    bool outOfStep_ = false;
};

}  // namespace

void CopyReflectedFields(Component& original, Component& copy) {
    FieldRecorder recorder;
    original.Reflect(recorder);
    FieldPlayer player(recorder.fields, copy.TypeName());
    copy.Reflect(player);
    player.Finish();
}

}  // namespace engine
