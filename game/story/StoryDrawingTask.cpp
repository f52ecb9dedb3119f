// A chapter's drawing tasks, as chapters B to F hand them to the drawing
// screen and take them back: the picture of the tapped frame's hint target,
// the callback's record, and the hint target marked done.
#include <string>

#include "engine/core/Log.h"
#include "game/core/Chapters.h"
#include "game/core/GameSound.h"
#include "game/story/StoryComm.h"
#include "game/ui/DrawuiCon.h"
#include "game/ui/UIController.h"

namespace Game {
namespace {

// Sends a record whose state is still 0 to the drawing form and takes the result back.
// OpenIfUntraced finds the hint target and gives OpenDrawing a callback that ends in call_back,
// whose version here only logs. TakeFinishedDrawing then closes the form, looks the record up by
// the returned key and moves its state from 0 to 1, so a second result for the same record is
// refused.
constexpr const char* kDrawingForm = "Drawui";
// A key outside the drawing table opens the spare picture.
constexpr const char* kNoPicture = "0";

}  // namespace

void StoryComm::OpenDrawing(const AniData& record, engine::GameObject* tapped, int hintTarget,
                            std::function<void(std::vector<std::any>&)> done) {
    UIController* ui = UIController::init();
    if (!ui) {
        engine::Log::Warning("{}: there is no UI controller to open the drawing of {}", name(), record.id);
        return;
    }
    // "0" stays when there is no current chapter or no row fits. The loop does not stop at a
    // match, so the last row for a target wins.
    std::string picture = kNoPicture;
    if (const Chapter* chapter = CurrentChapter())
        for (const ChapterPicture& row : chapter->pictures)
            if (row.hintTarget == hintTarget) picture = std::string(row.picture);
    // The values carry no names, so their order is the contract with the form: id, object name,
    // callback, tapped object, picture.
    std::vector<std::any> data{std::any(record.id), std::any(record.objname), std::any(draw_callback(std::move(done))),
                               std::any(tapped), std::any(picture)};
    ui->openui(kDrawingForm, "default", std::any(std::move(data)));
}

AniData* StoryComm::TakeDrawn(std::vector<std::any>& arr) {
    if (UIController* ui = UIController::init()) ui->closeui(kDrawingForm);
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so an empty
    // list and a non-int key both reach the error below. The form is closed by then either way.
    const int* key = arr.empty() ? nullptr : std::any_cast<int>(&arr[0]);
    if (!key) {
        engine::Log::Error("{}: the drawing screen called back without the drawn object's key", name());
        return nullptr;
    }
    return Record(*key);
}

void StoryComm::MarkHintDone(int target) {
    // Ignores a target outside the list, such as the -1 that HintTargetOf returns for a key
    // without a task.
    if (target >= 0 && target < int(stateList.size())) stateList[size_t(target)] = 1;
}

int StoryComm::HintTargetOf(std::span<const DrawingTask> tasks, int key) {
    for (const DrawingTask& task : tasks)
        if (task.key == key) return task.hintTarget;
    return -1;
}

bool StoryComm::OpenIfUntraced(AniData& record, engine::GameObject* tapped, std::span<const DrawingTask> tasks) {
    if (record.state != 0) return false;
    // TakeTap refuses a record with isClick set, so the mark is cleared here to let the object be
    // tapped again if no drawing comes back.
    record.isClick = false;
    // The form may call back after this chapter object is gone, hence the weak reference.
    OpenDrawing(record, tapped, HintTargetOf(tasks, record.id),
                [self = engine::WeakRef<StoryComm>(this)](std::vector<std::any>& arr) {
                    if (self) self->call_back(arr);
                });
    return true;
}

void StoryComm::call_back(std::vector<std::any>&) {
    engine::Log::Warning("{}: a drawing came back to a chapter that has none", name());
}

AniData* StoryComm::TakeFinishedDrawing(std::vector<std::any>& arr) {
    AniData* record = TakeDrawn(arr);
    if (!record) return nullptr;
    if (record->state != 0) {
        engine::Log::Warning("{}: the picture of {} was already drawn", name(), record->id);
        return nullptr;
    }
    record->play_ani(1);
    record->state = 1;
    GameSound::Play(kDrawnSound);
    return record;
}

}  // namespace Game
