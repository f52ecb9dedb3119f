/*
 * Compares the game with what the last Watch() saw and prints the differences through Say().
 * Procedure, scene, forms and scene entity are polled against values kept in members, so a change
 * that comes and goes between two calls leaves no line. Sounds, host calls and log lines come from
 * collectors instead, which Watch() reads with Take().
 */
#include "app/automation/FlowTranscript.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/automation/GameQueries.h"
#include "engine/core/Engine.h"
#include "framework/Framework.h"
#include "framework/entity/Entity.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"

namespace automation {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

FlowTranscript::FlowTranscript(Game::GameApp& app, std::FILE* out) : app_(app), out_(out) {}

void FlowTranscript::Say(const std::string& who, const std::string& what) {
    // At 12.5 s the time column reads 12.500, padded to eight characters; the flush lets a reader
    // see the line at once, even if the run is cut short later.
    fmt::print(out_, "{:8.3f} s  {:<10} {}\n", app_.engine().time().time, who, what);
    std::fflush(out_);
}

void FlowTranscript::Watch() {
    WatchProcedure();
    WatchScene();
    WatchForms();
    WatchEntity();
    WatchSounds();
    WatchHostCalls();
    WatchLog();
}

void FlowTranscript::WatchProcedure() {
    const std::string& now = app_.framework().procedures().currentName();
    if (now == procedure_) return;
    procedure_ = now;
    Say("procedure", now);
}

void FlowTranscript::WatchScene() {
    if (!Game::GameEntry::init()) return;
    const int now = Game::GameEntry::NowSceneId();
    if (now == sceneId_) return;
    // A sceneId_ of -1 means no scene has been seen yet, so the first id is stored without a line.
    if (sceneId_ >= 0) Say("scene", fmt::format("{} -> {}", sceneId_, now));
    sceneId_ = now;
}

// If a group goes from A, B to B, C, this prints "+ C" and then "- A". A group missing on one side
// is added there as an empty list by operator[], so the forms of a group that vanished whole are
// still reported as hidden.
void FlowTranscript::WatchForms() {
    std::map<std::string, std::vector<std::string>> now = GameQueries::VisibleForms(app_.framework());
    for (const auto& [group, names] : now)
        for (const std::string& name : names)
            if (!Contains(forms_[group], name)) Say("form", fmt::format("+ {} ({})", name, group));
    for (const auto& [group, names] : forms_)
        for (const std::string& name : names)
            if (!Contains(now[group], name)) Say("form", fmt::format("- {} ({})", name, group));
    forms_ = std::move(now);
}

void FlowTranscript::WatchEntity() {
    framework::Entity* scene = GameQueries::ShownSceneEntity(app_.framework());
    const std::string now = scene ? GameQueries::ShortAssetName(scene->assetName()) : std::string();
    if (now == entity_) return;
    // An empty name stands for no entity, so a swap prints the old one's line and then the new
    // one's, while a first entity prints only "+".
    if (!entity_.empty()) Say("entity", "- " + entity_);
    if (!now.empty()) Say("entity", "+ " + now);
    entity_ = now;
}

void FlowTranscript::WatchSounds() {
    for (const auto& play : sounds_.Take()) {
        // Rows of the PlotSounds table are labelled as voices, those of other tables as sounds.
        const bool voice = play["table"] == "PlotSounds";
        Say(voice ? "voice" : "sound",
            fmt::format("{} {} ({}{}) {}", play["table"].get<std::string>(), play["id"].get<int>(),
                        play["group"].get<std::string>(), play["loop"].get<bool>() ? ", looping" : "",
                        play["path"].get<std::string>()));
    }
}

void FlowTranscript::WatchHostCalls() {
    for (const auto& call : hostCalls_.Take())
        Say("host", fmt::format("{} {} {}", call["call"].get<std::string>(), call["key"].get<std::string>(),
                                call["token"].get<std::string>()));
}

void FlowTranscript::WatchLog() {
    for (const engine::LogLine& line : log_.Take())
        if (line.level != engine::LogLevel::Info) Say(engine::Log::LevelName(line.level), line.text);
}

}  // namespace automation
