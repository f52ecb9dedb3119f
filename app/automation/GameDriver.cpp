/*
 * Runs text commands against the game and answers each with a JSON object. Execute() splits the
 * line, Dispatch() finds the first word in the Commands() table, and the handler found there
 * returns Ok() or Error(). Frames run only through StepFrame(): input commands call it themselves
 * so that the game sees a press before its release, while settings and queries leave the game on
 * the frame it was on. Once the game has ended, commands that run frames are refused and the rest
 * still answer.
 */
#include "app/automation/GameDriver.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/automation/ArrowPuzzleQueries.h"
#include "app/automation/CommandWords.h"
#include "app/automation/DeviceControls.h"
#include "app/automation/DragPath.h"
#include "app/automation/FruitRhythmQueries.h"
#include "app/automation/ObjectAddress.h"
#include "app/automation/ScreenPoint.h"
#include "app/automation/ShapeDoorsQueries.h"
#include "app/automation/StateReport.h"
#include "app/automation/WellbeingControls.h"
#include "app/automation/WindmillQueries.h"
#include "engine/audio/HeadlessMicrophoneBackend.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/devices/Accelerometer.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/core/DRScenes.h"
#include "game/core/DataTableExtension.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/games/Scene_Bgame.h"
#include "game/games/Scene_Dgame.h"
#include "game/games/Scene_Egame.h"
#include "game/games/Scene_Fgame.h"
#include "game/ui/DrawingHost.h"

namespace automation {
namespace {

using Json = nlohmann::json;

// Drag() uses this to fix its number of moves before it runs a frame.
constexpr double kNominalFrameSeconds = 1.0 / 60;
// Rounding in the sum of frame lengths must not cost a whole frame.
constexpr double kTimeEpsilon = 1e-6;

// The "error" key marks a failed command: Execute() logs by it, and Arrow() and Carry() stop on
// it.
template <class... A>
Json Error(fmt::format_string<A...> f, A&&... a) {
    return {{"error", fmt::format(f, std::forward<A>(a)...)}};
}

Json Ok(Json fields = Json::object()) {
    fields["ok"] = true;
    return fields;
}

// The whole word as a finite number.
std::optional<double> ParseNumber(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "12" and "1e2" pass. "12px" leaves characters over, and "inf" and "nan" parse but are not
    // finite, so these give none.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

Json Point(engine::Vector2 p) { return Json::array({p.x, p.y}); }
Json Point(engine::Vector3 p) { return Json::array({p.x, p.y, p.z}); }
Json NameOrNull(const engine::GameObject* object) { return object ? Json(object->name()) : Json(nullptr); }

// The two short words cover a phone's buttons, with back as Escape; a name that comes out as
// KeyCode::None is refused by Key().
engine::KeyCode KeyOf(std::string_view name) {
    if (name == "back") return engine::KeyCode::Escape;
    if (name == "home") return engine::KeyCode::Home;
    return engine::KeyCodeFromName(name);
}

Json LogLineJson(const engine::LogLine& line) {
    return {{"t", line.time}, {"level", engine::Log::LevelName(line.level)}, {"text", line.text}};
}

}  // namespace

GameDriver::GameDriver(Game::GameApp& app) : app_(app) {}

GameDriver::~GameDriver() = default;

// The table is built on the first call and serves dispatch, the usage texts and the list of known
// commands, so a new command needs a row here and a handler. The last field, runsFrames, must be
// true for a handler that steps the game, as Dispatch() refuses those after the end.
const std::vector<GameDriver::Command>& GameDriver::Commands() {
    // In the order the documentation lists them.
    static const std::vector<Command> commands{
        {"step", "step SECONDS", &GameDriver::Step, true},
        {"frames", "frames N", &GameDriver::Frames, true},
        {"tap", "tap NAME [NAME...]", &GameDriver::Tap, true},
        {"tapxy", "tapxy X Y", &GameDriver::TapXY, true},
        {"drag", "drag P1 P2 ... [SECONDS]", &GameDriver::Drag, true},
        {"key", "key back|home|KEYNAME", &GameDriver::Key, true},
        {"shake", "shake", &GameDriver::Shake, false},
        {"mic", "mic LEVEL SECONDS", &GameDriver::Mic, false},
        {"cameras", "cameras N", &GameDriver::Cameras, false},
        {"permission", "permission camera|microphone grant|deny", &GameDriver::Permission, false},
        {"objects", "objects [PREFIX]", &GameDriver::Objects, false},
        {"find", "find NAME", &GameDriver::Find, false},
        {"state", "state", &GameDriver::State, false},
        {"sounds", "sounds", &GameDriver::Sounds, false},
        {"events", "events", &GameDriver::Events, false},
        {"log", "log", &GameDriver::Log, false},
        {"draw", "draw PICNAME", &GameDriver::Draw, false},
        {"screenshot", "screenshot FILE", &GameDriver::Screenshot, false},
        {"minute", "minute SECONDS", &GameDriver::Minute, false},
        {"clock", "clock SECONDS", &GameDriver::Clock, false},
        {"scene", "scene ID", &GameDriver::AskScene, false},
        {"gate", "gate", &GameDriver::Gate, true},
        {"rest", "rest", &GameDriver::Rest, false},
        {"puzzle", "puzzle", &GameDriver::Puzzle, false},
        {"arrow", "arrow ARROW SLOT", &GameDriver::Arrow, true},
        {"windmills", "windmills", &GameDriver::Windmills, false},
        {"doors", "doors", &GameDriver::Doors, false},
        {"carry", "carry CHARACTER DOOR", &GameDriver::Carry, true},
        {"fruit", "fruit", &GameDriver::Fruit, false},
        {"quit", "quit", &GameDriver::Quit, false},
    };
    return commands;
}

// A name that is not in the table gives an empty text, so a handler must pass its own name exactly
// as listed.
const char* GameDriver::UsageOf(std::string_view name) {
    for (const Command& c : Commands())
        if (name == c.name) return c.usage;
    return "";
}

std::vector<std::string> GameDriver::commandNames() {
    std::vector<std::string> names;
    for (const Command& c : Commands()) names.emplace_back(c.name);
    return names;
}

Json GameDriver::Execute(std::string_view line) {
    Json answer;
    // An exception from a handler becomes an error answer, so one failing command does not stop
    // the loop that reads them.
    try {
        answer = Answer(line);
    } catch (const std::exception& e) {
        answer = Error("the command failed: {}", e.what());
    }
    if (answer.contains("error"))
        engine::Log::Warning("Automation command '{}': {}", line, answer["error"].get<std::string>());
    return answer;
}

// Guarantees Dispatch() at least one word, which it reads without a check.
Json GameDriver::Answer(std::string_view line) {
    std::string error;
    std::optional<Words> words = SplitCommandWords(line, error);
    if (!words) return Error("{}", error);
    if (words->empty()) return Error("an empty line is no command");
    return Dispatch(*words);
}

Json GameDriver::Dispatch(const Words& words) {
    const Command* command = nullptr;
    for (const Command& c : Commands())
        if (words[0] == c.name) command = &c;
    if (!command)
        return Error("unknown command '{}'; the commands are {}", words[0], fmt::join(commandNames(), ", "));
    // Tested before the handler runs, so a refused command has pressed nothing and changed
    // nothing.
    if (command->runsFrames && finished()) return Error("the game has ended; no more frames run");
    Json answer = (this->*(command->handler))(words);
    // Tested again afterwards, because the command itself may have ended the game; the field is
    // added to error answers as well.
    if (finished()) answer["ended"] = true;
    return answer;
}

bool GameDriver::finished() const { return quit_ || app_.engine().quitRequested(); }

double GameDriver::now() const { return app_.engine().time().time; }

// All frames a command runs go through here, so the listener is called after each one of them,
// including those inside a tap or a drag.
void GameDriver::StepFrame() {
    app_.Step();
    if (frameListener_) frameListener_();
}

void GameDriver::StepSeconds(double seconds) {
    // The wait is measured on unscaledTime while the answer reports time, so the two need not
    // advance alike. With frames of 1/60 s, 0.05 s is three frames; a sum that rounds to just
    // under 0.05 would run a fourth without the epsilon. Zero seconds run no frame.
    const double end = app_.engine().time().unscaledTime + seconds - kTimeEpsilon;
    while (app_.engine().time().unscaledTime < end && !finished()) StepFrame();
}

// Stops early when the game ends, so fewer frames than asked may have run.
void GameDriver::StepFrames(int frames) {
    for (int i = 0; i < frames && !finished(); ++i) StepFrame();
}

Json GameDriver::Step(const Words& words) {
    std::optional<double> seconds = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > kMaxStepSeconds)
        return Error("usage: {} (0 to {} seconds)", UsageOf("step"), kMaxStepSeconds);
    StepSeconds(*seconds);
    return Ok({{"time", now()}});
}

Json GameDriver::Frames(const Words& words) {
    std::optional<double> frames = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    // The range is checked before the cast to int below, so the cast cannot overflow; "3.0" is
    // accepted as 3, while "2.5" is not whole and is refused.
    if (!frames || *frames < 0 || *frames > kMaxFrames || *frames != std::floor(*frames))
        return Error("usage: {} (a whole number, 0 to {})", UsageOf("frames"), kMaxFrames);
    StepFrames(int(*frames));
    return Ok({{"time", now()}});
}

// Pointer targets are looked up among active objects only; Find() asks for any, so that hidden
// objects can be inspected too.
engine::GameObject* GameDriver::Resolve(const std::string& address, bool activeOnly, std::string& error) {
    return ObjectAddress::Resolve(app_.framework(), app_.engine().world(), address,
                                  activeOnly ? ObjectAddress::Want::Active : ObjectAddress::Want::Any, error);
}

std::optional<engine::Vector2> GameDriver::ParsePoint(const std::string& word, std::string& error) {
    const size_t comma = word.find(',');
    // "100,200" is a screen point. A word with a comma whose two halves are not both numbers, such
    // as "Cloud,2", falls through and is looked up as an object's name.
    if (comma != std::string::npos) {
        std::optional<double> x = ParseNumber(std::string_view(word).substr(0, comma));
        std::optional<double> y = ParseNumber(std::string_view(word).substr(comma + 1));
        if (x && y) return engine::Vector2{float(*x), float(*y)};
    }
    engine::GameObject* object = Resolve(word, true, error);
    if (!object) return std::nullopt;
    std::optional<engine::Vector2> point = ScreenPointOf(*object);
    if (!point) error = fmt::format("no camera shows '{}'", word);
    return point;
}

// The object that took the press, which stays the same while the finger is held;
// ObjectUnderFinger() gives what lies under the finger now. Null when there is no event system, no
// data for the finger, or nothing was hit.
engine::GameObject* GameDriver::PressedObject(int finger) const {
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::PointerEventData* data = events ? events->GetPointerData(finger) : nullptr;
    return data ? data->rawPointerPress.get() : nullptr;
}

engine::GameObject* GameDriver::ObjectUnderFinger() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::PointerEventData* data = events ? events->GetPointerData(kFinger) : nullptr;
    return data ? data->pointerCurrentRaycast.gameObject.get() : nullptr;
}

// Needs at least one point, since the answer is built from the first finger. It runs two frames:
// one in which all fingers are down together, one in which they are all up.
Json GameDriver::PressAndRelease(const std::vector<engine::Vector2>& points) {
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return Error("the engine has no input system");
    for (size_t i = 0; i < points.size(); ++i) input->PointerDown(kFinger + int(i), points[i]);
    StepFrame();
    Json fingers = Json::array();
    for (size_t i = 0; i < points.size(); ++i) {
        // Read between the two frames, while the finger is still down and the press data is there
        // to name its object.
        engine::GameObject* hit = PressedObject(kFinger + int(i));
        Json finger{{"x", points[i].x}, {"y", points[i].y}, {"hit", NameOrNull(hit)}};
        if (hit) finger["hitPath"] = ObjectAddress::PathOf(*hit);
        fingers.push_back(std::move(finger));
    }
    for (size_t i = 0; i < points.size(); ++i) input->PointerUp(kFinger + int(i), points[i]);
    StepFrame();
    // The first finger's fields stand at the top level, so a one-finger tap reads simply; with two
    // or more points the "fingers" list repeats it along with the others.
    Json answer = Ok(fingers.front());
    if (points.size() > 1) answer["fingers"] = std::move(fingers);
    answer["time"] = now();
    return answer;
}

Json GameDriver::Tap(const Words& words) {
    if (words.size() < 2 || words.size() > 1 + kMostFingers)
        return Error("usage: {} (up to {} objects, one finger each)", UsageOf("tap"), kMostFingers);
    std::vector<engine::Vector2> points;
    // All words are turned into points before any finger goes down, so one bad name leaves the
    // game untouched, and no point is affected by another's press.
    for (size_t i = 1; i < words.size(); ++i) {
        std::string error;
        std::optional<engine::Vector2> point = ParsePoint(words[i], error);
        if (!point) return Error("{}", error);
        points.push_back(*point);
    }
    return PressAndRelease(points);
}

Json GameDriver::TapXY(const Words& words) {
    std::optional<double> x = words.size() == 3 ? ParseNumber(words[1]) : std::nullopt;
    std::optional<double> y = words.size() == 3 ? ParseNumber(words[2]) : std::nullopt;
    if (!x || !y) return Error("usage: {} (pixels from the bottom left)", UsageOf("tapxy"));
    return PressAndRelease({{float(*x), float(*y)}});
}

Json GameDriver::Drag(const Words& words) {
    // "drag A B 2" lasts 2 seconds, while "drag A 2" ends at an object named 2. To end a longer
    // path at an object with a number for a name, give the duration too: "drag A B 14 0.5". A
    // point such as 10,20 does not parse as one number, so it is not taken for the duration.
    Words pointWords(words.begin() + 1, words.end());
    double seconds = kDefaultDragSeconds;
    // Two words are always two points; a third number is the duration.
    if (std::optional<double> last = pointWords.size() >= 3 ? ParseNumber(pointWords.back()) : std::nullopt) {
        seconds = *last;
        pointWords.pop_back();
    }
    if (pointWords.size() < 2) return Error("usage: {} (at least two points)", UsageOf("drag"));
    if (seconds <= 0 || seconds > kMaxStepSeconds) return Error("a drag lasts more than 0 and at most {} seconds", kMaxStepSeconds);
    std::vector<engine::Vector2> points;
    for (const std::string& word : pointWords) {
        std::string error;
        std::optional<engine::Vector2> point = ParsePoint(word, error);
        if (!point) return Error("{}", error);
        points.push_back(*point);
    }
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return Error("the engine has no input system");
    const DragPath path(std::move(points));
    // A drag of 0.25 s gives 15 moves, and the epsilon keeps a product just above 15 from becoming
    // 16. At least one move is made, so the fraction i / moves is defined and its last value is 1.
    const int moves = std::max(1, int(std::ceil(seconds / kNominalFrameSeconds - kTimeEpsilon)));
    // The press has a frame of its own before the first move, and the release one after the last,
    // so 15 moves take 17 frames in all.
    input->PointerDown(kFinger, path.front());
    StepFrame();
    // Named now: a drag may end the scene it started in (a swipe that brings the curtain).
    const Json hit = NameOrNull(PressedObject());
    for (int i = 1; i <= moves; ++i) {
        input->PointerMove(kFinger, path.At(float(i) / float(moves)));
        StepFrame();
    }
    // Read before the finger is released, while its pointer data still tells what the drag ended
    // over.
    const Json over = NameOrNull(ObjectUnderFinger());
    input->PointerUp(kFinger, path.back());
    StepFrame();
    return Ok({{"from", Point(path.front())}, {"to", Point(path.back())}, {"hit", hit}, {"end", over},
               {"time", now()}});
}

Json GameDriver::Key(const Words& words) {
    if (words.size() != 2) return Error("usage: {}", UsageOf("key"));
    const engine::KeyCode key = KeyOf(words[1]);
    if (key == engine::KeyCode::None) return Error("unknown key '{}'", words[1]);
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return Error("the engine has no input system");
    // Down and up fall in separate frames, so the game sees the key held for one whole frame.
    input->KeyDown(key);
    StepFrame();
    input->KeyUp(key);
    StepFrame();
    return Ok({{"key", engine::KeyCodeName(key)}, {"time", now()}});
}

Json GameDriver::Shake(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("shake"));
    engine::Accelerometer* accelerometer = engine::Accelerometer::current();
    if (!accelerometer) return Error("the engine has no accelerometer");
    // No frame runs here; the game can react to the shake when a later command steps it.
    accelerometer->Shake();
    return Ok({{"time", now()}});
}

Json GameDriver::Mic(const Words& words) {
    std::optional<double> level = words.size() == 3 ? ParseNumber(words[1]) : std::nullopt;
    std::optional<double> seconds = words.size() == 3 ? ParseNumber(words[2]) : std::nullopt;
    if (!level || !seconds || *level < 0 || *level > 1 || *seconds <= 0 || *seconds > kMaxStepSeconds)
        return Error("usage: {} (a level from 0 to 1, more than 0 and at most {} seconds)", UsageOf("mic"),
                     kMaxStepSeconds);
    engine::Microphone* microphone = engine::Microphone::current();
    // Feeding works only on the headless backend. With another one the cast gives null, as it does
    // with no microphone at all, and the command is refused.
    auto* fed = microphone ? dynamic_cast<engine::HeadlessMicrophoneBackend*>(&microphone->backend()) : nullptr;
    if (!fed) return Error("only a headless run's microphone can be fed");
    fed->FeedLevel(float(*level), *seconds);
    return Ok({{"time", now()}});
}

Json GameDriver::Cameras(const Words& words) {
    std::optional<double> count = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    // The limits are enforced here because SetCameraCount() takes the number as given; 0 is
    // allowed and lists no camera.
    if (!count || *count < 0 || *count > DeviceControls::kMostCameras || *count != std::floor(*count))
        return Error("usage: {} (a whole number from 0 to {})", UsageOf("cameras"), DeviceControls::kMostCameras);
    std::string error;
    if (!DeviceControls::SetCameraCount(int(*count), error)) return Error("{}", error);
    return Ok({{"cameras", int(*count)}, {"time", now()}});
}

Json GameDriver::Permission(const Words& words) {
    // The script's short word is turned into the platform's full permission name, and that full
    // name is what the answer reports.
    std::optional<std::string> name = words.size() == 3 ? DeviceControls::PermissionNamed(words[1]) : std::nullopt;
    if (!name || (words[2] != "grant" && words[2] != "deny")) return Error("usage: {}", UsageOf("permission"));
    std::string error;
    if (!DeviceControls::SetPermissionAnswer(*name, words[2] == "grant", error)) return Error("{}", error);
    return Ok({{"permission", *name}, {"answer", words[2]}, {"time", now()}});
}

// Works for inactive objects as well. "screen" is null when no camera shows the object, while
// "world" is given in either case.
Json GameDriver::Describe(engine::GameObject& object) const {
    std::optional<engine::Vector2> screen = ScreenPointOf(object);
    return {{"path", ObjectAddress::PathOf(object)},
            {"name", object.name()},
            {"active", object.activeInHierarchy()},
            {"screen", screen ? Point(*screen) : Json(nullptr)},
            {"world", Point(object.transform()->position())}};
}

Json GameDriver::Objects(const Words& words) {
    if (words.size() > 2) return Error("usage: {}", UsageOf("objects"));
    // Stays null without a prefix, so the walk is not bound to one object; with a prefix the root
    // must be an active object.
    engine::GameObject* root = nullptr;
    if (words.size() == 2) {
        std::string error;
        root = Resolve(words[1], true, error);
        if (!root) return Error("{}", error);
    }
    Json objects = Json::array();
    ObjectAddress::ForEach(app_.engine().world(), root, false,
                           [&](engine::GameObject& object) { objects.push_back(Describe(object)); });
    return Ok({{"objects", std::move(objects)}});
}

Json GameDriver::Find(const Words& words) {
    if (words.size() != 2) return Error("usage: {}", UsageOf("find"));
    std::string error;
    engine::GameObject* object = Resolve(words[1], false, error);
    if (!object) return Error("{}", error);
    return Ok(Describe(*object));
}

Json GameDriver::State(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("state"));
    return Ok(StateReport::Of(app_));
}

Json GameDriver::Sounds(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("sounds"));
    return Ok({{"sounds", sounds_.Take()}});
}

Json GameDriver::Events(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("events"));
    return Ok({{"events", events_.Take()}});
}

Json GameDriver::Log(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("log"));
    // Read before Take(), so the number belongs to the lines handed out in this answer; it is left
    // out when nothing was dropped.
    const size_t dropped = log_.dropped();
    Json lines = Json::array();
    for (const engine::LogLine& line : log_.Take()) lines.push_back(LogLineJson(line));
    Json answer = Ok({{"log", std::move(lines)}});
    if (dropped > 0) answer["dropped"] = dropped;
    return answer;
}

// Only opens the screen. "drawn" is the number of completions so far, which a script can compare
// with a later answer to tell that the picture has been finished since.
Json GameDriver::Draw(const Words& words) {
    if (words.size() != 2) return Error("usage: {} (a picture such as bpic1)", UsageOf("draw"));
    Game::DrawingHost& host = Game::DrawingHost::Of(app_.engine());
    if (!host.Open(words[1])) return Error("the drawing screen cannot be opened (see the log)");
    return Ok({{"picture", words[1]}, {"drawn", host.completions(words[1])}, {"time", now()}});
}

Json GameDriver::Screenshot(const Words& words) {
    if (words.size() != 2) return Error("usage: {}", UsageOf("screenshot"));
    auto* render = app_.engine().GetSystem<engine::RenderSystem>();
    if (!render) return Error("the engine has no render system");
    // The file name is one word of the command, so a path with spaces has to be quoted.
    if (!render->SaveScreenshot(app_.engine().world(), words[1]))
        return Error("the screenshot could not be written to '{}' (see the log)", words[1]);
    return Ok({{"file", words[1]}, {"time", now()}});
}

Json GameDriver::Minute(const Words& words) {
    std::optional<double> seconds = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    // Zero is refused, as a minute must have some length; 60 is the largest value, at which a
    // minute lasts a real minute of game time.
    if (!seconds || *seconds <= 0 || *seconds > 60)
        return Error("usage: {} (more than 0 and at most 60 game seconds to a parent's minute)", UsageOf("minute"));
    if (!WellbeingControls::SetMinuteSeconds(app_, float(*seconds))) return Error("the game has no play-time check");
    return Ok({{"minute", *seconds}, {"time", now()}});
}

Json GameDriver::Clock(const Words& words) {
    std::optional<double> seconds = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    // The limit is 24 times that of one step, since the clock is moved by a call and not by
    // running the frames in between.
    if (!seconds || *seconds < 0 || *seconds > kMaxStepSeconds * 24)
        return Error("usage: {} (0 to {} seconds)", UsageOf("clock"), kMaxStepSeconds * 24);
    std::string error;
    if (!WellbeingControls::AdvanceClock(app_, *seconds, error)) return Error("{}", error);
    return Ok({{"time", now()}});
}

// As the debug window's jumps do, so that scenes no flow leads to (the home rooms) can be reached.
Json GameDriver::AskScene(const Words& words) {
    std::optional<double> id = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    if (!id || *id != std::floor(*id)) return Error("usage: {} (a scene id of the Scenes table)", UsageOf("scene"));
    if (!Game::GameEntry::init()) return Error("the game has not started yet");
    // Checked first so that a mistyped id is answered with an error and is not passed on as a
    // scene change.
    if (!Game::DataTableExtension::GetDataRow<Game::DRScenes>(int(*id)))
        return Error("the Scenes table has no scene {}", int(*id));
    // This only asks for the change; the scene itself can follow when later commands run frames.
    Game::GameEntry::set_ChangeSceneId(int(*id));
    return Ok({{"scene", int(*id)}, {"time", now()}});
}

// Looks up the right answer to the question on show and taps it as a finger would, so the press
// goes through the same input path as Tap(). The question and the chosen answer are added to the
// tap's report.
Json GameDriver::Gate(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("gate"));
    std::string error;
    std::optional<WellbeingControls::GateAnswer> right = WellbeingControls::RightAnswer(error);
    if (!right) return Error("{}", error);
    // The answer's address goes through the same parser as a script's word, so a button that is
    // hidden or that no camera shows gives an error and no tap.
    std::optional<engine::Vector2> point = ParsePoint(right->address, error);
    if (!point) return Error("{}", error);
    Json answer = PressAndRelease({*point});
    answer["question"] = right->question;
    answer["answer"] = right->answer;
    return answer;
}

Json GameDriver::Rest(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("rest"));
    Json answer = WellbeingControls::RestReport();
    answer["time"] = now();
    return Ok(std::move(answer));
}

Json GameDriver::Windmills(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("windmills"));
    Game::Scene_Dgame* game = WindmillQueries::Running(app_.framework());
    if (!game) return Error("no windmill game is shown");
    return Ok(WindmillQueries::Report(*game));
}

Json GameDriver::Puzzle(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("puzzle"));
    Game::Scene_Bgame* puzzle = ArrowPuzzleQueries::Running(app_.framework());
    if (!puzzle) return Error("no arrow puzzle is shown");
    return Ok(ArrowPuzzleQueries::Report(*puzzle));
}

// A drag from an arrow button to a slot named by its number. The slot is looked up within the
// puzzle and turned into a screen point first, so an object elsewhere with the same name cannot be
// meant.
Json GameDriver::Arrow(const Words& words) {
    if (words.size() != 3) return Error("usage: {} (an arrow button and a slot, \"1\" to \"14\")", UsageOf("arrow"));
    Game::Scene_Bgame* puzzle = ArrowPuzzleQueries::Running(app_.framework());
    if (!puzzle) return Error("no arrow puzzle is shown");
    engine::GameObject* slot = ArrowPuzzleQueries::SlotNamed(*puzzle, words[2]);
    if (!slot) return Error("the program strip has no slot '{}'", words[2]);
    std::optional<engine::Vector2> to = ScreenPointOf(*slot);
    if (!to) return Error("no camera shows the program strip");
    // The point is written as "x,y" for ParsePoint() to read back. With just two points, Drag()
    // keeps its default duration.
    Json answer = Drag({"drag", words[1], fmt::format("{},{}", to->x, to->y)});
    if (answer.contains("error")) return answer;
    // The puzzle is looked up again because the frames of the drag may have closed it; the earlier
    // pointer must not be used here. "program" is left out if no puzzle is shown any more.
    if (Game::Scene_Bgame* after = ArrowPuzzleQueries::Running(app_.framework())) answer["program"] = after->now_design;
    return answer;
}

Json GameDriver::Doors(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("doors"));
    Game::Scene_Egame* game = ShapeDoorsQueries::Running(app_.framework());
    if (!game) return Error("no shape doors are shown");
    return Ok(ShapeDoorsQueries::Report(*game));
}

// Numbers count from 1 for the script and are turned into places in the scene: "carry 2 3" drags
// from scene#(kFirstCharacter + 1) to scene#(kFirstDoor + 2).
Json GameDriver::Carry(const Words& words) {
    constexpr int kPairs = Game::Scene_Egame::kPairs;
    std::optional<double> character = words.size() == 3 ? ParseNumber(words[1]) : std::nullopt;
    std::optional<double> door = words.size() == 3 ? ParseNumber(words[2]) : std::nullopt;
    // Missing, fractional and out-of-range numbers all fail here, which keeps the addresses built
    // below within the characters and doors.
    auto valid = [](std::optional<double> n) { return n && *n >= 1 && *n <= kPairs && *n == std::floor(*n); };
    if (!valid(character) || !valid(door)) return Error("usage: {} (a character and a door, 1 to {})", UsageOf("carry"), kPairs);
    if (!ShapeDoorsQueries::Running(app_.framework())) return Error("no shape doors are shown");
    Json answer = Drag({"drag", fmt::format("scene#{}", Game::Scene_Egame::kFirstCharacter + int(*character) - 1),
                        fmt::format("scene#{}", Game::Scene_Egame::kFirstDoor + int(*door) - 1)});
    if (answer.contains("error")) return answer;
    // Looked up afresh after the drag, for the same reason as in Arrow(). A drag that ran through
    // is not yet a character let in, so the game's own count and flag are reported beside it.
    if (Game::Scene_Egame* after = ShapeDoorsQueries::Running(app_.framework())) {
        answer["home"] = after->OkCounts;
        answer["entering"] = after->now_drag_ok;
    }
    return answer;
}

// Like the other game queries, it answers only while its game is on the shown scene, and runs no
// frame, so repeated calls see the same positions.
Json GameDriver::Fruit(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("fruit"));
    Game::Scene_Fgame* game = FruitRhythmQueries::Running(app_.framework());
    if (!game) return Error("no fruit game is shown");
    return Ok(FruitRhythmQueries::Report(*game));
}

Json GameDriver::Quit(const Words& words) {
    if (words.size() != 1) return Error("usage: {}", UsageOf("quit"));
    // Makes finished() true, so Dispatch() adds "ended" to this very answer and refuses later
    // commands that would run frames.
    quit_ = true;
    return Ok({{"time", now()}});
}

}  // namespace automation
