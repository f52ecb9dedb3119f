/*
 * Turns skeleton JSON into a SkeletonData and gives up at the first problem found. Reader fills
 * data_ in a fixed order, bones, slots, skins, then animations, because each stage looks up names
 * that an earlier one stored, and sizing a procedural motion needs a skeleton posed from the first
 * three. The nested readers carry the path of the element they are in, such as "bones[2]", so that
 * Fail can name the place. Its ReadError unwinds to the free function Read at the bottom, which
 * turns it into a null result and an error text.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/VectorShape.h"
#include "engine/skeleton/ProceduralMotion.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::SkeletonJson {

using nlohmann::json;

namespace {

// Carries the first problem out of the nested readers; never leaves this file.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Index("bones", 2) gives "bones[2]", and Member("animations[3].bones", "head") gives
// "animations[3].bones.head". At the top level the path is empty and Member returns the bare key,
// without a leading dot.
std::string Index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }
std::string Member(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// Good for one Read: data_ is moved out at the end, while rigSkeleton_ is built once and would go
// on describing the first text's skeleton.
class Reader {
public:
    explicit Reader(std::string_view fileName) : file_(fileName) {}

    std::shared_ptr<SkeletonData> Read(std::string_view text) {
        json root = Parse(text);
        if (!root.is_object()) Fail("", "the skeleton must be a JSON object");
        data_ = std::make_shared<SkeletonData>();
        data_->name = file_;
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        ReadAnimations(root);
        // A member is not moved implicitly on return, so the move is spelled out to hand over the
        // pointer without a copy.
        return std::move(data_);
    }

private:
    // With file "bao.json", where "bones[1]" and what "missing 'name'" the message is "bao.json:
    // bones[1]: missing 'name'". An empty where drops the middle part.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ReadError(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // Syntax errors are caught here to give them the "not valid JSON" wording. Fail does not
    // return, so nothing is needed after the catch.
    json Parse(std::string_view text) const {
        try {
            return json::parse(text);
        } catch (const json::parse_error& e) {
            Fail("", std::string("not valid JSON: ") + e.what());
        }
    }

    // The type is tested first because contains() is simply false for a non-object, which would be
    // reported as a missing key. The key is tested before the lookup because operator[] on a const
    // json must not be given an absent key. The result refers into j, so it lives only as long as
    // the parsed document.
    const json& Require(const json& j, const char* key, const std::string& where) const {
        if (!j.is_object()) Fail(where, "must be an object");
        if (!j.contains(key)) Fail(where, std::string("missing '") + key + "'");
        return j[key];
    }
    // Only an absent key gives the fallback; an explicit null is not a number and fails. Callers
    // have already passed j through Require, directly or by way of Text, so it is known to be an
    // object.
    float Number(const json& j, const char* key, float fallback, const std::string& where) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number()) Fail(where, std::string("'") + key + "' must be a number");
        return j[key].get<float>();
    }
    std::string Text(const json& j, const char* key, const std::string& where) const {
        const json& v = Require(j, key, where);
        if (!v.is_string()) Fail(where, std::string("'") + key + "' must be text");
        return v.get<std::string>();
    }
    // A wrong type is reported under the key's own path ("bones: must be a list"), a missing key
    // under its parent's. An empty list passes; a caller that needs entries checks for itself.
    const json& List(const json& j, const char* key, const std::string& where) const {
        const json& v = Require(j, key, where);
        if (!v.is_array()) Fail(Member(where, key), "must be a list");
        return v;
    }
    const json& Object(const json& j, const std::string& where) const {
        if (!j.is_object()) Fail(where, "must be an object");
        return j;
    }
    // Finds only what is in data_ so far, which is why every bone must be read before the first
    // slot or animation asks for one.
    int BoneIndex(const std::string& name, const std::string& where) const {
        const int i = data_->FindBoneIndex(name);
        if (i < 0) Fail(where, "no bone '" + name + "'");
        return i;
    }
    int SlotIndex(const std::string& name, const std::string& where) const {
        const int i = data_->FindSlotIndex(name);
        if (i < 0) Fail(where, "no slot '" + name + "'");
        return i;
    }

    // ---- Setup pose ----

    void ReadBones(const json& root) {
        // Either way at least one bone exists afterwards. Slots and motions that name no bone rely
        // on this when they take index 0.
        if (!root.contains("bones")) {
            data_->bones.push_back(BoneData{"root"});
            return;
        }
        const json& bones = List(root, "bones", "");
        if (bones.empty()) Fail("bones", "needs at least one bone");
        // Each bone is stored before the next is read, so ReadBone can check names and parents
        // against those already listed.
        for (size_t i = 0; i < bones.size(); ++i) data_->bones.push_back(ReadBone(bones[i], Index("bones", i)));
    }

    BoneData ReadBone(const json& j, const std::string& where) const {
        BoneData b;
        b.name = Text(j, "name", where);
        if (data_->FindBoneIndex(b.name) >= 0) Fail(where, "a second bone called '" + b.name + "'");
        if (j.contains("parent")) {
            if (!j["parent"].is_string()) Fail(where, "'parent' must be text");
            // The bone being read is not in data_ yet, so a parent can only be an earlier one. The
            // third bone may name index 0 or 1, never itself, which keeps every parent's index
            // below its child's and rules out cycles.
            b.parent = data_->FindBoneIndex(j["parent"].get<std::string>());
            if (b.parent < 0) Fail(where, "parent '" + j["parent"].get<std::string>() + "' must be a bone listed before it");
        }
        b.x = Number(j, "x", 0, where);
        b.y = Number(j, "y", 0, where);
        b.rotation = Number(j, "rotation", 0, where);
        b.scaleX = Number(j, "scaleX", 1, where);
        b.scaleY = Number(j, "scaleY", 1, where);
        return b;
    }

    void ReadSlots(const json& root) {
        if (!root.contains("slots")) return;
        const json& slots = List(root, "slots", "");
        for (size_t i = 0; i < slots.size(); ++i) data_->slots.push_back(ReadSlot(slots[i], Index("slots", i)));
    }

    SlotData ReadSlot(const json& j, const std::string& where) const {
        SlotData s;
        s.name = Text(j, "name", where);
        if (data_->FindSlotIndex(s.name) >= 0) Fail(where, "a second slot called '" + s.name + "'");
        s.bone = j.contains("bone") ? BoneIndex(Text(j, "bone", where), where) : 0;
        if (j.contains("color") && !ColorFromJson(j["color"], s.color))
            Fail(where, "'color' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
        // Null counts the same as leaving the key out. The name is not checked against the skins,
        // which are read later.
        if (j.contains("attachment") && !j["attachment"].is_null()) s.attachment = Text(j, "attachment", where);
        return s;
    }

    // ---- Skins ----

    void ReadSkins(const json& root) {
        // The default skin is present even when the file has none, and it takes index 0 wherever
        // the file lists it; RigShapeFor counts on that when it starts its search at 1.
        data_->skins.emplace_back("default");
        if (!root.contains("skins")) return;
        const json& skins = Object(root["skins"], "skins");
        if (skins.contains("default")) ReadSkin(skins["default"], data_->skins[0], "skins.default");
        for (auto it = skins.begin(); it != skins.end(); ++it) {
            if (it.key() == "default") continue;
            // Filled as a local and then moved in, so a growing skins vector cannot leave ReadSkin
            // with a dangling reference.
            Skin skin(it.key());
            ReadSkin(it.value(), skin, Member("skins", it.key()));
            data_->skins.push_back(std::move(skin));
        }
    }

    // The outer keys are slot names and the inner ones attachment names. An unknown slot fails
    // here, so the indices stored in the skin all belong to real slots. Object returns j itself,
    // so comparing with j.end() is valid.
    void ReadSkin(const json& j, Skin& skin, const std::string& where) const {
        for (auto slot = Object(j, where).begin(); slot != j.end(); ++slot) {
            const std::string slotWhere = Member(where, slot.key());
            const int slotIndex = SlotIndex(slot.key(), slotWhere);
            const json& attachments = Object(slot.value(), slotWhere);
            for (auto a = attachments.begin(); a != attachments.end(); ++a)
                skin.SetAttachment(slotIndex, ReadAttachment(a.key(), a.value(), Member(slotWhere, a.key())));
        }
    }

    Attachment ReadAttachment(const std::string& name, const json& j, const std::string& where) const {
        if (!j.is_array()) Fail(where, "an attachment is a list of shapes");
        Attachment a;
        a.name = name;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string error;
            // FromJson is given the file name along with the path, so its error is thrown as it
            // stands instead of going through Fail, which would add the file name itself.
            auto shape = VectorShape::FromJson(j[i], file_ + ": " + Index(where, i), error);
            if (!shape) throw ReadError(error);
            // All shapes of an attachment go into the one mesh in list order, and each must be
            // tessellated before it is moved away below.
            shape->Tessellate(a.mesh);
            a.shapes.push_back(std::move(*shape));
        }
        return a;
    }

    // ---- Animations ----

    void ReadAnimations(const json& root) {
        if (!root.contains("animations")) return;
        const json& list = List(root, "animations", "");
        for (size_t i = 0; i < list.size(); ++i) {
            Animation a = ReadAnimation(list[i], Index("animations", i));
            // Checked before the push, or the animation would find itself. Unlike a repeated bone
            // or slot name, this is no reason to reject the file.
            if (data_->FindAnimation(a.name))
                Log::Warning("{}: {}: a second animation called '{}'; the first one plays", file_,
                             Index("animations", i), a.name);
            data_->animations.push_back(std::move(a));
        }
    }

    // Builds the procedural motion first, if there is one, and lays the hand keys over it. For a
    // "shake" on "head" with rotate keys for "head", those keys end up as that bone's only
    // rotation timeline and the motion's other timelines stay.
    Animation ReadAnimation(const json& j, const std::string& where) {
        Animation a;
        a.name = Text(j, "name", where);
        if (!Require(j, "duration", where).is_number()) Fail(where, "'duration' must be a number");
        a.duration = j["duration"].get<float>();
        if (a.duration < 0) Fail(where, "'duration' must not be negative");
        // Gathered apart because MotionOf must know whether there are hand keys before the
        // motion's timelines, which have to go in first, can be built. An empty "bones" object
        // leaves this empty, so the animation's name can still choose a motion.
        std::vector<Timeline> keyed;
        if (j.contains("bones")) ReadBoneTimelines(j["bones"], Member(where, "bones"), keyed);
        if (j.contains("slots")) ReadSlotTimelines(j["slots"], Member(where, "slots"), keyed);
        const Motion motion = MotionOf(j, a.name, keyed.empty(), where);
        if (motion != Motion::None) {
            // Looked up only when there is a motion; without one, "bone" is ignored and not
            // checked.
            const int bone = j.contains("bone") ? BoneIndex(Text(j, "bone", where), where) : 0;
            a.timelines = ProceduralMotion::Build(motion, bone, a.duration, RigShapeFor(bone));
        }
        // With no motion a.timelines starts empty and Replace just appends each one. The sort
        // below must come after this loop, since appended timelines may be of any kind.
        for (auto& t : keyed) Replace(a.timelines, std::move(t));
        // A slot's alpha keys tint over its colour keys, whatever order the file lists them in.
        std::stable_sort(a.timelines.begin(), a.timelines.end(),
                         [](const Timeline& x, const Timeline& y) { return x.kind < y.kind; });
        return a;
    }

    // An explicit "motion" wins with or without keys, and a name that is not known is an error.
    // The animation's own name is consulted only when both "motion" and keys are absent.
    Motion MotionOf(const json& j, const std::string& name, bool unkeyed, const std::string& where) const {
        if (!j.contains("motion")) return unkeyed ? ProceduralMotion::ForName(name) : Motion::None;
        const std::string motionName = Text(j, "motion", where);
        auto m = ProceduralMotion::FromName(motionName);
        if (!m) Fail(where, "unknown motion '" + motionName + "' (" + ProceduralMotion::Names() + ")");
        return *m;
    }

    // Hand keys for a bone or slot property take the place of a motion's.
    static void Replace(std::vector<Timeline>& timelines, Timeline t) {
        for (auto& existing : timelines) {
            if (existing.kind == t.kind && existing.target == t.target) {
                existing = std::move(t);
                return;
            }
        }
        timelines.push_back(std::move(t));
    }

    // Measures the setup pose to give a motion its size and centre. If the first measurement is
    // empty, as when all the drawings are in named skins, the other skins are tried in turn until
    // one has some extent.
    RigShape RigShapeFor(int bone) {
        if (!rigSkeleton_) rigSkeleton_ = std::make_unique<Skeleton>(data_);
        Rect bounds = rigSkeleton_->GetBounds();
        // Both sides must be zero for the search to go on, so a flat drawing, 3 wide and 0 high,
        // ends it.
        for (size_t i = 1; i < data_->skins.size() && bounds.width <= 0 && bounds.height <= 0; ++i) {
            rigSkeleton_->SetSkin(data_->skins[i].name());
            bounds = rigSkeleton_->GetBounds();
        }
        rigSkeleton_->SetSkin("");
        if (bounds.width <= 0 && bounds.height <= 0) return {};
        // Takes the centre into the bone's own space. For an unrotated, unscaled bone at (0, 1.2),
        // a centre at (0, 2) becomes (0, 0.8).
        const Vector3 c = rigSkeleton_->bones()[size_t(bone)].world.Inverse().MultiplyPoint(bounds.center());
        // The height is the size unless the drawing is flat: 3 by 2 gives 2, while 3 by 0 gives 3.
        return {bounds.height > 0 ? bounds.height : bounds.width, c.xy()};
    }

    void ReadBoneTimelines(const json& j, const std::string& where, std::vector<Timeline>& out) const {
        // Pairing these kinds with BoneIndex makes each target a bone index, which Timeline::Apply
        // takes for granted. The list in the error text is separate and has to be kept in step
        // with this map.
        static const std::map<std::string, Timeline::Kind> kinds = {
            {"rotate", Timeline::Kind::Rotate}, {"translate", Timeline::Kind::Translate}, {"scale", Timeline::Kind::Scale}};
        ReadTargets(j, where, &Reader::BoneIndex, kinds, "rotate, translate, scale", out);
    }

    void ReadSlotTimelines(const json& j, const std::string& where, std::vector<Timeline>& out) const {
        static const std::map<std::string, Timeline::Kind> kinds = {
            {"color", Timeline::Kind::Color}, {"alpha", Timeline::Kind::Alpha}, {"attachment", Timeline::Kind::Attachment}};
        ReadTargets(j, where, &Reader::SlotIndex, kinds, "color, alpha, attachment", out);
    }

    // The timelines of every bone (or slot) named in `j`.
    void ReadTargets(const json& j, const std::string& where,
                     int (Reader::*indexOf)(const std::string&, const std::string&) const,
                     const std::map<std::string, Timeline::Kind>& kinds, const char* kindNames,
                     std::vector<Timeline>& out) const {
        for (auto target = Object(j, where).begin(); target != j.end(); ++target) {
            const std::string targetWhere = Member(where, target.key());
            ReadTimelines(target.value(), targetWhere, (this->*indexOf)(target.key(), targetWhere), kinds, kindNames, out);
        }
    }

    void ReadTimelines(const json& j, const std::string& where, int target,
                       const std::map<std::string, Timeline::Kind>& kinds, const char* kindNames,
                       std::vector<Timeline>& out) const {
        for (auto it = Object(j, where).begin(); it != j.end(); ++it) {
            auto kind = kinds.find(it.key());
            if (kind == kinds.end()) Fail(where, "unknown timeline '" + it.key() + "' (" + kindNames + ")");
            Timeline t;
            t.kind = kind->second;
            t.target = target;
            const std::string listWhere = Member(where, it.key());
            // An empty list is refused too, so every stored timeline has at least one key.
            if (!it.value().is_array() || it.value().empty()) Fail(listWhere, "must be a list of keys");
            for (size_t i = 0; i < it.value().size(); ++i) {
                t.keys.push_back(ReadKey(it.value()[i], t.kind, Index(listWhere, i)));
                // Timeline finds keys by binary search and needs them sorted. Equal times are
                // allowed and make a jump: with two keys at 0.5, the second holds from 0.5 on.
                if (i > 0 && t.keys[i].time < t.keys[i - 1].time) Fail(Index(listWhere, i), "keys must be in time order");
            }
            out.push_back(std::move(t));
        }
    }

    Keyframe ReadKey(const json& j, Timeline::Kind kind, const std::string& where) const {
        Keyframe k;
        if (!Require(j, "time", where).is_number()) Fail(where, "'time' must be a number");
        k.time = j["time"].get<float>();
        if (j.contains("curve")) {
            std::string error;
            auto curve = Curve::FromJson(j["curve"], error);
            if (!curve) Fail(where, error);
            k.curve = *curve;
        }
        // Left-out numbers fall back to what changes nothing on a bone, 0 where the value is added
        // and 1 where it multiplies, and to opaque for alpha. Colour and attachment keys have no
        // such default and must give their value.
        switch (kind) {
            case Timeline::Kind::Rotate: k.value[0] = Number(j, "angle", 0, where); break;
            case Timeline::Kind::Translate:
                k.value[0] = Number(j, "x", 0, where);
                k.value[1] = Number(j, "y", 0, where);
                break;
            case Timeline::Kind::Scale:
                k.value[0] = Number(j, "x", 1, where);
                k.value[1] = Number(j, "y", 1, where);
                break;
            case Timeline::Kind::Color: {
                Color c;
                if (!ColorFromJson(Require(j, "color", where), c))
                    Fail(where, "'color' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
                k.value[0] = c.r, k.value[1] = c.g, k.value[2] = c.b, k.value[3] = c.a;
                break;
            }
            case Timeline::Kind::Alpha: k.value[0] = Number(j, "alpha", 1, where); break;
            case Timeline::Kind::Attachment: {
                const json& n = Require(j, "name", where);
                if (!n.is_null() && !n.is_string()) Fail(where, "'name' must be text or null");
                // An explicit null hides the slot from this key on, while a missing "name" is an
                // error.
                k.attachment = n.is_string() ? n.get<std::string>() : "";
                break;
            }
        }
        return k;
    }

    std::string file_;
    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> rigSkeleton_;  // the setup pose, to size procedural motions
};

}  // namespace

// The error text is written only on failure. The json exceptions caught second are those raised
// outside Parse; they know nothing of the file, so its name is added here.
std::shared_ptr<SkeletonData> Read(std::string_view jsonText, std::string_view fileName, std::string& error) {
    try {
        return Reader(fileName).Read(jsonText);
    } catch (const ReadError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = std::string(fileName) + ": " + e.what();
    }
    return nullptr;
}

}  // namespace engine::SkeletonJson
