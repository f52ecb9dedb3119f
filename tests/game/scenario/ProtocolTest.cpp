// The automation protocol answers every command in its documented shape, and
// every bad line with an error, the game going on after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

// Each test begins on a first run's start screen with the privacy notice up, which is why
// Startui#11 and Startui#16 can be addressed straight away.
class Protocol : public ScenarioFixture {
protected:
    void SetUp() override {
        Launch();
        ReachStartScreen();
    }
};

using Type = Json::value_t;

struct Field {
    const char* name;
    Type type;
};

// A protocol line and the fields its answer must have at least; further fields in the answer do
// not fail the test.
struct Shape {
    std::string line;
    std::vector<Field> fields;
};

// A float and an unsigned are numbers as much as a signed int is.
bool SameKind(Type actual, Type expected) {
    // The JSON library keeps three separate number types, so a plain comparison would tell 5 from
    // 5.0. Other types, such as boolean and null, must match exactly.
    auto number = [](Type t) {
        return t == Type::number_float || t == Type::number_integer || t == Type::number_unsigned;
    };
    return actual == expected || (number(actual) && number(expected));
}

TEST_F(Protocol, EveryCommandAnswersInItsDocumentedShape) {
    const std::string shot = (data_.path() / "shot.png").string();
    // The lines run in this order in one game, each on the state the ones before left. That is why
    // quit comes last, and why the entity in the state is null: no scene has been entered yet.
    const std::vector<Shape> shapes = {
        {"step 0.5", {{"time", Type::number_float}}},
        {"frames 3", {{"time", Type::number_float}}},
        {"tap Startui#16", {{"x", Type::number_float}, {"y", Type::number_float}, {"hit", Type::string}}},
        {"tapxy 5 5", {{"x", Type::number_float}, {"y", Type::number_float}, {"time", Type::number_float}}},
        {"drag 100,100 300,120 600,200 0.2", {{"from", Type::array}, {"to", Type::array}, {"time", Type::number_float}}},
        {"key back", {{"key", Type::string}, {"time", Type::number_float}}},
        {"shake", {{"time", Type::number_float}}},
        {"mic 0.5 1", {{"time", Type::number_float}}},
        {"objects", {{"objects", Type::array}}},
        {"objects Startui#11", {{"objects", Type::array}}},
        {"find Startui#16", {{"path", Type::string}, {"name", Type::string}, {"active", Type::boolean},
                             {"screen", Type::array}, {"world", Type::array}}},
        {"state", {{"procedure", Type::string}, {"NowSceneId", Type::number_integer}, {"ChangeSceneId", Type::number_integer},
                   {"ChangeScene", Type::boolean}, {"ChangeRest", Type::boolean}, {"loaduiType", Type::number_integer},
                   {"lang", Type::string}, {"forms", Type::object}, {"entity", Type::null},
                   {"time", Type::number_float}, {"settings", Type::object}}},
        {"sounds", {{"sounds", Type::array}}},
        {"events", {{"events", Type::array}}},
        {"log", {{"log", Type::array}}},
        {"screenshot " + shot, {{"file", Type::string}, {"time", Type::number_float}}},
        {"quit", {{"time", Type::number_float}}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.line);
        const Json answer = Run(shape.line);
        ASSERT_EQ(answer.value("ok", false), true) << answer.dump();
        for (const Field& f : shape.fields) {
            // An assertion, because reading a missing key from a const Json object is undefined;
            // the type may be looked at just once the key is known to be there.
            ASSERT_TRUE(answer.contains(f.name)) << f.name << " missing in " << answer.dump();
            EXPECT_TRUE(SameKind(answer[f.name].type(), f.type)) << f.name << " in " << answer.dump();
        }
    }
    // Shows that the screenshot left a file with content; file_size throws if there is no file at
    // all.
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
}

TEST_F(Protocol, ListsCarryTheirEntriesFields) {
    const Json state = Ok("state");
    // A group must be an array even when no form is open in it, so that a script can loop over it
    // without a check.
    for (const char* group : {"default", "loading", "alert"}) EXPECT_TRUE(state["forms"][group].is_array()) << group;
    for (const char* key : {"gamenums", "isnewplayer", "storyastate", "storyfstate", "storyFtoAstate", "storyoverToA",
                            "ParentSets_playtimes", "ParentSets_resttiems", "agree_PrivacyPolicy", "ajdustdata",
                            "lastgametime"})
        EXPECT_TRUE(state["settings"].contains(key)) << key;

    const Json notice = Ok("objects Startui#11");
    // Without this, an empty list would let the loop below pass unseen.
    ASSERT_FALSE(notice["objects"].empty());
    const std::string noticePath = Ok("find Startui#11")["path"];
    for (const Json& o : notice["objects"]) {
        // The notice itself is in the list too, as its own path begins with itself.
        EXPECT_EQ(o["path"].get<std::string>().rfind(noticePath, 0), 0u) << "listed under the prefix: " << o.dump();
        EXPECT_EQ(o["active"], true);
        EXPECT_EQ(o["screen"].size(), 2u);
        EXPECT_EQ(o["world"].size(), 3u);
    }

    // Accepting the notice and letting a moment pass gives the game a chance to play a sound whose
    // fields can be looked at.
    Ok("tap Startui#16");
    Ok("step 0.2");
    const Json sounds = Ok("sounds");
    for (const Json& s : sounds["sounds"])
        for (const char* key : {"t", "group", "table", "id", "path", "loop"}) EXPECT_TRUE(s.contains(key)) << s.dump();
    const Json events = Ok("events")["events"];
    ASSERT_FALSE(events.empty()) << "the launch events";
    for (const char* key : {"t", "call", "key", "token"}) EXPECT_TRUE(events[0].contains(key)) << events[0].dump();
    // The call above took all the events, and no frame has run since, so a second call must come
    // back empty.
    EXPECT_TRUE(Ok("events")["events"].empty()) << "only what is new since the last call";
}

TEST_F(Protocol, StepAndFramesAdvanceTheGameTime) {
    // All three checks measure from this one time, so the expected values add up: 1 s, then 30
    // frames for another 0.5 s, which means 60 frames a second, then nothing for step 0. Zero is a
    // valid length, while a negative one is refused in the test of bad lines.
    const double before = Ok("state")["time"];
    EXPECT_NEAR(Ok("step 1")["time"].get<double>() - before, 1.0, 1e-6);
    EXPECT_NEAR(Ok("frames 30")["time"].get<double>() - before, 1.5, 1e-6);
    EXPECT_NEAR(Ok("step 0")["time"].get<double>() - before, 1.5, 1e-6);
}

TEST_F(Protocol, BadLinesAnswerAnErrorAndTheSessionGoesOn) {
    // The list covers empty lines, unknown commands and wrong case, missing or surplus arguments,
    // numbers that are malformed or out of range, objects that do not exist, an unclosed quote and
    // a file that cannot be written. They share one game, so a line that upset it would show in
    // the lines after it or in the closing checks.
    const std::vector<std::string> bad = {
        "",
        "   ",
        "fly away",
        "STATE",
        "step",
        "step -1",
        "step abc",
        "step 1e9",
        "step nan",
        "frames 1.5",
        "frames -2",
        "tap",
        "tap NoSuchObject",
        "tap Startui#99",
        "tap Startui#-1",
        "tap Nosuchform#1",
        "tap scene#0",
        "tap \"unclosed",
        "tap 1,1 2,2 3,3 4,4 5,5 6,6",
        "tap 1,1 NoSuchObject",
        "tapxy 1",
        "tapxy a b",
        "drag Startui#16",
        "drag 1,1",
        "drag 1,1 2,2 -1",
        "drag 1,1 nowhere 2,2",
        "key",
        "key nokey",
        "mic 2 1",
        "mic 0.5 0",
        "mic 0.5",
        "objects NoSuchObject",
        "objects a b",
        "find",
        "find NoSuchObject",
        "state now",
        "sounds all",
        "screenshot",
        "screenshot /no/such/folder/shot.png",
        "fruit",
        "fruit now",
        "quit now",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        const Json answer = Run(line);
        EXPECT_TRUE(answer.contains("error")) << answer.dump();
        // An answer carries either "ok" or "error", never both, so a script may test for one of
        // them.
        EXPECT_FALSE(answer.contains("ok")) << answer.dump();
    }
    EXPECT_EQ(Ok("state")["procedure"], "ProcedureStart") << "the game went on";
    // None of the bad lines may end the session, not even "quit now", which is refused for its
    // surplus word.
    EXPECT_FALSE(driver_->finished());
}

TEST_F(Protocol, NamesPathsAndQuotedNamesFindTheirObjects) {
    // The quotes keep the space inside the name; without them it would split into two arguments.
    EXPECT_EQ(Ok("find \"UI Camera\"")["name"], "UI Camera");
    EXPECT_EQ(Ok("find GameEntry/Setting")["path"], "GameEntry/Setting");
    // A bare name finds an object at any depth, and the answer gives its full path.
    EXPECT_EQ(Ok("find Setting")["path"], "GameEntry/Setting");
    // As plain text "Entry/Setting" is the tail of "GameEntry/Setting", but "Entry" is not the
    // whole name of the parent, so nothing is found.
    EXPECT_TRUE(Run("find Entry/Setting").contains("error")) << "a path matches whole names";
}

}  // namespace
}  // namespace scenario_test
