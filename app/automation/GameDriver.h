#pragma once
// The automation protocol on a running game: one command in, one JSON object
// out. The program's --drive loop and the scenario tests both speak to the
// game through it, so anything a test does a script can do, and the reverse.
// The commands and their answers are described in docs/automation.md.
//
// Taps and drags go in as a finger's raw input through the input system, so
// the game's own raycast decides what they hit; the driver reads back from
// the event system what was hit. Every failure answers {"error": "..."} and
// the game goes on.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/HostCallReport.h"
#include "app/automation/LogCollector.h"
#include "app/automation/SoundReport.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Game {
class GameApp;
}

namespace automation {

class GameDriver {
public:
    // The finger that taps and drags; a tap of several objects adds the next fingers.
    static constexpr int kFinger = 0;
    static constexpr int kMostFingers = 5;
    static constexpr double kDefaultDragSeconds = 0.5;
    // The longest `step` and the most `frames` one command may ask for.
    static constexpr double kMaxStepSeconds = 3600;
    static constexpr int kMaxFrames = 216000;

    explicit GameDriver(Game::GameApp& app);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Carries out one protocol line. Never throws; an error answer is also a warning in the log.
    nlohmann::json Execute(std::string_view line);

    // The quit command was given, or the game has asked to end.
    bool finished() const;
    bool quitGiven() const { return quit_; }
    Game::GameApp& app() { return app_; }

    // Runs frames until `seconds` of the device's clock have passed (scaled
    // game time may stand still: a paused game), or the game ends.
    void StepSeconds(double seconds);
    void StepFrames(int frames);
    // Called after every frame the driver runs.
    void set_frameListener(std::function<void()> listener) { frameListener_ = std::move(listener); }

private:
    using Words = std::vector<std::string>;
    using Handler = nlohmann::json (GameDriver::*)(const Words&);
    struct Command {
        const char* name;
        const char* usage;
        Handler handler;
        bool runsFrames;  // refused once the game has ended
    };
    static const std::vector<Command>& Commands();
    static const char* UsageOf(std::string_view name);
    static std::vector<std::string> commandNames();

    nlohmann::json Answer(std::string_view line);
    nlohmann::json Dispatch(const Words& words);
    void StepFrame();
    double now() const;

    nlohmann::json Step(const Words& words);
    nlohmann::json Frames(const Words& words);
    nlohmann::json Tap(const Words& words);
    nlohmann::json TapXY(const Words& words);
    nlohmann::json Drag(const Words& words);
    nlohmann::json Key(const Words& words);
    nlohmann::json Shake(const Words& words);
    nlohmann::json Mic(const Words& words);
    nlohmann::json Cameras(const Words& words);
    nlohmann::json Permission(const Words& words);
    nlohmann::json Objects(const Words& words);
    nlohmann::json Find(const Words& words);
    nlohmann::json State(const Words& words);
    nlohmann::json Sounds(const Words& words);
    nlohmann::json Draw(const Words& words);
    nlohmann::json Events(const Words& words);
    nlohmann::json Log(const Words& words);
    nlohmann::json Screenshot(const Words& words);
    nlohmann::json Minute(const Words& words);
    nlohmann::json Clock(const Words& words);
    nlohmann::json AskScene(const Words& words);
    nlohmann::json Gate(const Words& words);
    nlohmann::json Rest(const Words& words);
    nlohmann::json Puzzle(const Words& words);
    nlohmann::json Windmills(const Words& words);
    nlohmann::json Arrow(const Words& words);
    nlohmann::json Doors(const Words& words);
    nlohmann::json Carry(const Words& words);
    nlohmann::json Fruit(const Words& words);
    nlohmann::json Quit(const Words& words);

    // A finger down on each point in one frame, a frame, all up, a frame;
    // the answer names what each press hit.
    nlohmann::json PressAndRelease(const std::vector<engine::Vector2>& points);
    // A screen point: "X,Y" in pixels, or an object's address.
    std::optional<engine::Vector2> ParsePoint(const std::string& word, std::string& error);
    engine::GameObject* Resolve(const std::string& address, bool activeOnly, std::string& error);
    engine::GameObject* PressedObject(int finger = kFinger) const;
    engine::GameObject* ObjectUnderFinger() const;
    nlohmann::json Describe(engine::GameObject& object) const;

    Game::GameApp& app_;
    std::function<void()> frameListener_;
    LogCollector log_;
    SoundReport sounds_;
    HostCallReport events_;
    bool quit_ = false;
};

}  // namespace automation
