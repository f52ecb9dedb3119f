/*
 * Reaches straight into the running game's wellbeing objects for the protocol. Two functions
 * change something, the play-time unit and the headless clock; the other two only read the
 * question and the rest screen. Each looks its object up at the call and copes with its absence:
 * by false, by no answer with an error text, or by a report with nulls.
 */
#include "app/automation/WellbeingControls.h"

#include <chrono>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"
#include "game/core/GameApp.h"
#include "game/wellbeing/CheckPlayTimes.h"
#include "game/wellbeing/ParentSetuiCon.h"
#include "game/wellbeing/RestuiCon.h"

namespace automation {

// Needs the entry object and the CheckPlayTimes on it; the value is stored as given, with no range
// check.
bool WellbeingControls::SetMinuteSeconds(Game::GameApp& app, float seconds) {
    engine::GameObject* entry = app.entryObject();
    auto* playTimes = entry ? entry->GetComponent<Game::CheckPlayTimes>() : nullptr;
    if (!playTimes) return false;
    playTimes->Numsval = seconds;
    return true;
}

bool WellbeingControls::AdvanceClock(Game::GameApp& app, double seconds, std::string& error) {
    // The cast tells a headless run from one with a window; the clock is moved only through the
    // headless backend.
    auto* headless = dynamic_cast<engine::HeadlessBackend*>(&app.engine().backend());
    if (!headless) {
        error = "only a headless run's clock can be moved";
        return false;
    }
    headless->AdvanceWallClock(std::chrono::duration<double>(seconds));
    return true;
}

// A question counts only while its object is active and an answer index is set; a negative index
// means none.
std::optional<WellbeingControls::GateAnswer> WellbeingControls::RightAnswer(std::string& error) {
    const Game::ParentSetuiCon* gate = Game::ParentSetuiCon::Inst.get();
    const engine::GameObject* question = gate ? gate->questionFather.get() : nullptr;
    if (!question || !question->activeInHierarchy() || gate->QuestionAnswer_Index < 0) {
        error = "the parents' question is not on the screen";
        return std::nullopt;
    }
    GateAnswer answer;
    // The index counts from the first answer button, so index 0 is kFirstAnswer itself and index 2
    // is two further on.
    answer.address = "ParentSetui#" + std::to_string(Game::ParentSetuiCon::kFirstAnswer + gate->QuestionAnswer_Index);
    answer.question = gate->text_question ? gate->text_question->text : std::string();
    answer.answer = gate->QuestionAnswer;
    return answer;
}

nlohmann::json WellbeingControls::RestReport() {
    const Game::RestuiCon* rest = Game::RestuiCon::Inst.get();
    // The screen's object can exist while hidden, which is reported as not resting.
    const bool shown = rest && rest->gameObject()->activeInHierarchy();
    if (!shown) return {{"resting", false}, {"countdown", nullptr}, {"remaining", nullptr}};
    return {{"resting", rest->startrest},
            {"countdown", rest->Timetxt ? nlohmann::json(rest->Timetxt->text) : nlohmann::json(nullptr)},
            {"remaining", rest->RemainingSeconds()}};
}

}  // namespace automation
