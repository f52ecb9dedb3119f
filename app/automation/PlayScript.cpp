#include "app/automation/PlayScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <string_view>

#include "app/automation/ArrowPuzzlePlay.h"
#include "app/automation/BeanShakePlay.h"
#include "app/automation/DotTracer.h"
#include "app/automation/FruitRhythmPlay.h"
#include "app/automation/GameQueries.h"
#include "app/automation/ShapeDoorsPlay.h"
#include "app/automation/WindmillPlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/Framework.h"
#include "framework/entity/Entity.h"
#include "game/core/Chapters.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/NewDrawingComponent.h"
#include "game/games/Scene_Agame.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/scenes/Scene_A.h"
#include "game/scenes/Scene_F.h"
#include "game/story/EntityBase.h"
#include "game/ui/DrawuiCon.h"
#include "game/ui/StartuiCon.h"
#include "game/ui/StoryuiCon.h"

namespace automation {
namespace {

constexpr const char* kHud = "Storyui";
// The logo stays 16.5 s; loading comes before it.
constexpr double kLogoSeconds = 25;
// The plain curtain stays 2 s, the narrator's 4 s, and the scene loads behind it.
constexpr double kCurtainSeconds = 10;
// Chapter A's opening story runs a little over a minute to its closing sequence.
constexpr double kOpeningStorySeconds = 90;
// The picture flies in within half a second; the finished one talks up to 10 s and flies back.
constexpr double kDrawingOpensSeconds = 3;
constexpr double kDrawingSeconds = 90;
// The photo's countdown is 3.7 s; the saved note stays 2 s and the popup shrinks away in 1 s.
constexpr double kPhotoSeconds = 6;
// Back from chapter F, chapter A's friends talk for about 10 s before the booth.
constexpr double kLeadToBoothSeconds = 20;
// Back from the booth, the medal comes after about 20 s.
constexpr double kMedalSeconds = 40;
// Chapter A's medal animation while it waits for the child's tap.
constexpr const char* kMedalWaiting = "jiangpai  idle";
// From the fourth drawing, chapter B's story runs a little under a minute into its puzzle.
constexpr double kChapterBStorySeconds = 80;
// Back from the puzzle, the friends' celebration and the narrator's closing take about 45 s.
constexpr double kChapterBEndingSeconds = 70;
// Chapter B's frames by their keys in the scene, the tree first, as its idle hint points at them.
constexpr std::pair<int, const char*> kChapterBPictures[] = {{4, "bpic1"}, {2, "bpic2"}, {3, "bpic3"}, {5, "bpic4"}};
// From the fourth drawing, chapter C's story runs a little under a minute into its bean game.
constexpr double kChapterCStorySeconds = 80;
// Back from the bean game, the friends' close-ups, their wave and the narrator's closing take about 35 s.
constexpr double kChapterCEndingSeconds = 70;
// Chapter C's frames by their keys in the scene, in the order of their hint targets.
constexpr std::pair<int, const char*> kChapterCPictures[] = {{4, "cpic3"}, {2, "cpic2"}, {3, "cpic4"}, {5, "cpic1"}};
// From the fourth drawing, chapter D's story runs about 55 s into its windmill game.
constexpr double kChapterDStorySeconds = 80;
// Back from the windmill game, the close-ups, the food parade, the cheer and the narrator's closing take about 40 s.
constexpr double kChapterDEndingSeconds = 80;
// Chapter D's frames by their keys in the scene, in the order of their hint targets.
constexpr std::pair<int, const char*> kChapterDPictures[] = {{2, "dpic1"}, {4, "dpic3"}, {3, "dpic2"}, {5, "dpic4"}};
// From the fourth drawing, chapter E's story with its two animated pictures runs about a minute into its shape doors.
constexpr double kChapterEStorySeconds = 80;
// Back from the shape doors, the friends, the trip's three photos and the narrator's closing take about 35 s.
constexpr double kChapterEEndingSeconds = 70;
// Chapter E's frames by their keys in the scene, in the order of their hint targets.
constexpr std::pair<int, const char*> kChapterEPictures[] = {{2, "epic1"}, {3, "epic2"}, {5, "epic4"}, {4, "epic3"}};
// From the fourth drawing, chapter F's tour and close-ups run about 40 s into its fruit game.
constexpr double kChapterFStorySeconds = 70;
// Back from the fruit game, the narrator closes chapter F in under 10 s.
constexpr double kChapterFEndingSeconds = 30;
// Chapter F's frames by their keys in the scene, in the order of their hint targets.
constexpr std::pair<int, const char*> kChapterFPictures[] = {{4, "fpic3"}, {3, "fpic2"}, {2, "fpic1"}, {5, "fpic4"}};

StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

bool ProcedureIs(Game::GameApp& app, std::string_view name) {
    return app.framework().procedures().currentName() == name;
}

bool ListedActive(Game::GameApp& app, std::string_view form, int index) {
    std::string error;
    engine::GameObject* object = GameQueries::ListedObject(app.framework(), form, index, error);
    return object && object->activeInHierarchy();
}

// The drawing screen's outline takes the finger.
bool DrawingReady() {
    Game::DrawuiCon* con = Game::DrawuiCon::Inst.get();
    return con && con->_DrawCon && con->_DrawCon->Canraw;
}

// The running chapter has marked its object of `key` drawn.
bool StoryObjectDrawn(int key) {
    Game::StoryComm* chapter = Game::EntityBase::Con.get();
    if (!chapter) return false;
    const auto found = chapter->SkeletonList.find(key);
    return found != chapter->SkeletonList.end() && found->second.state != 0;
}

bool InScene(int id) { return Game::GameEntry::NowSceneId() == id; }

bool SceneAsked(int id) { return Game::GameEntry::ChangeSceneId() == id; }

const Game::Chapter& ChapterOf(char letter) { return *Game::Chapter::OfLetter(letter); }

// What differs from the stored values the play expects: empty when none does.
std::string StoredOtherThan(const std::vector<std::pair<const char*, int>>& expected) {
    Game::SettingCon* settings = Game::SettingCon::init();
    if (!settings) return "there are no stored settings";
    const std::map<std::string, int> stored{
        {"storyastate", settings->storyastate()},       {"storybstate", settings->storybstate()},
        {"storycstate", settings->storycstate()},       {"storydstate", settings->storydstate()},
        {"storyestate", settings->storyestate()},       {"storyfstate", settings->storyfstate()},
        {"storyoverToA", settings->storyoverToA()},     {"storyFtoAstate", settings->storyFtoAstate()},
    };
    std::string problems;
    for (const auto& [key, value] : expected) {
        const int now = stored.at(key);
        if (now != value) problems += fmt::format("{}{} is {}, not {}", problems.empty() ? "" : "; ", key, now, value);
    }
    return problems;
}

// Every chapter's story state back at its beginning, as the start screen and
// the chapter buttons leave them, and the values of `also`.
std::string StoryStatesOtherThanReStart(std::vector<std::pair<const char*, int>> also = {}) {
    also.insert(also.end(), {{"storyastate", 0}, {"storybstate", 0}, {"storycstate", 0}, {"storydstate", 0},
                             {"storyestate", 0}, {"storyfstate", 0}});
    return StoredOtherThan(also);
}

std::string Tap(std::string_view form, int index) { return fmt::format("tap {}#{}", form, index); }

// Empty when the last host call is the gallery scan of a photo file that is there.
std::string PhotoSaved(Game::GameApp&) {
    Game::Plantform* platform = Game::GameEntry::plantform();
    const auto calls = platform ? platform->sdk()->hostCalls().Since(0) : std::vector<Game::HostCall>{};
    if (calls.empty() || calls.back().call != "ScanFile") return "no photo was handed to the gallery";
    if (!std::filesystem::exists(calls.back().key)) return "the photo '" + calls.back().key + "' is not there";
    return {};
}

// Shown: on into the chapter. Neither shown nor loading once its procedure
// has asked for it: the scene's assets or scripts are not there yet (the log
// says which), and the game ends here for now.
StepState ChapterShown(Game::GameApp& app, std::string_view scene) {
    framework::Framework& fw = app.framework();
    framework::Entity* shown = GameQueries::ShownSceneEntity(fw);
    if (shown && GameQueries::ShortAssetName(shown->assetName()) == scene) return StepState::Done;
    return fw.entities().loadingCount() == 0 ? StepState::Stop : StepState::Waiting;
}

std::vector<PlayStep> OpeningSteps() {
    using Game::StartuiCon;
    return {
        {.title = "wait for the logo",
         .until = [](Game::GameApp& app) { return DoneWhen(GameQueries::IsFormVisible(app.framework(), "Logoui")); }},
        {.title = "watch the logo until the start screen",
         .until =
             [](Game::GameApp& app) {
                 return DoneWhen(ProcedureIs(app, "ProcedureStart") &&
                                 GameQueries::IsFormVisible(app.framework(), "Startui"));
             },
         .timeoutSeconds = kLogoSeconds},
        {.title = "accept the privacy notice",
         .applies = [](Game::GameApp& app) { return ListedActive(app, "Startui", StartuiCon::kNotice); },
         .commands = {Tap("Startui", StartuiCon::kNoticeAccept)},
         .until = [](Game::GameApp& app) { return DoneWhen(!ListedActive(app, "Startui", StartuiCon::kNotice)); },
         .timeoutSeconds = 3},
        {.title = "wait for the start button",
         .until =
             [](Game::GameApp& app) { return DoneWhen(ListedActive(app, "Startui", StartuiCon::kStartButton)); }},
        {.title = "tap start",
         .commands = {Tap("Startui", StartuiCon::kStartButton)},
         .until = [](Game::GameApp& app) { return DoneWhen(ProcedureIs(app, "ProcedureChangeScene")); },
         .timeoutSeconds = 2},
    };
}

using Check = std::function<std::string(Game::GameApp&)>;

// The curtain into a chapter's story and its scene, where the game ends for
// now while the scene is missing; `check` is asked once the scene shows.
std::vector<PlayStep> ChapterEntrySteps(const Game::Chapter& row, Check check = {}) {
    const std::string chapter(1, row.letter);
    const int sceneId = row.story.sceneId;
    const std::string_view scene = row.story.entity;
    return {
        {.title = "ride the curtain into chapter " + chapter,
         .until = [sceneId](Game::GameApp&) { return DoneWhen(InScene(sceneId)); },
         .timeoutSeconds = kCurtainSeconds},
        {.title = "see chapter " + chapter + "'s scene",
         .until = [scene](Game::GameApp& app) { return ChapterShown(app, scene); },
         .check = std::move(check),
         .timeoutSeconds = kCurtainSeconds,
         .stopNote = "chapter " + chapter + "'s scene could not be shown (see above): the game goes no further yet"},
    };
}

// The chapter after `row`; after the last, the first.
const Game::Chapter& NextChapter(const Game::Chapter& row) {
    const auto all = Game::Chapter::All();
    const auto at = std::find_if(all.begin(), all.end(), [&row](const Game::Chapter& c) { return &c == &row; });
    return at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
}

// A chapter's closing until the HUD's next chapter button shows, the stored
// values then as `stored`, and the tap on it, which asks for the next chapter
// and sets every chapter back to its beginning; from the last chapter it
// also leaves the first the flag that takes it on to its mini-game.
std::vector<PlayStep> NextChapterSteps(const Game::Chapter& row, const std::string& watched,
                                       std::vector<std::pair<const char*, int>> stored, double seconds) {
    const Game::Chapter& nextChapter = NextChapter(row);
    const int next = nextChapter.story.sceneId;
    const int fromLast = &nextChapter == &Game::Chapter::All().front();
    return {
        {.title = fmt::format("watch chapter {}'s {} until the next chapter button", row.letter, watched),
         // A returning player has the button from the start, under the curtain until it lifts.
         .until =
             [](Game::GameApp& app) {
                 return DoneWhen(ListedActive(app, kHud, Game::StoryuiCon::kNextStoryBut) &&
                                 !GameQueries::IsFormVisible(app.framework(), "Loadui"));
             },
         .check = [stored](Game::GameApp&) { return StoredOtherThan(stored); },
         .timeoutSeconds = seconds},
        {.title = "tap the next chapter button",
         .commands = {Tap(kHud, Game::StoryuiCon::kNextStoryBut)},
         .until = [next](Game::GameApp&) { return DoneWhen(SceneAsked(next)); },
         .check = [fromLast](Game::GameApp&) { return StoryStatesOtherThanReStart({{"storyFtoAstate", fromLast}}); },
         .timeoutSeconds = 2},
    };
}

std::vector<PlayStep> ChapterASteps() {
    // A fresh play enters chapter A from its beginning.
    std::vector<PlayStep> steps = ChapterEntrySteps(ChapterOf('A'), [](Game::GameApp&) {
        return StoredOtherThan({{"storyastate", 0}, {"storyoverToA", 0}, {"storyFtoAstate", 0}});
    });
    for (PlayStep& step : NextChapterSteps(ChapterOf('A'), "opening story", {{"storyastate", 0}}, kOpeningStorySeconds))
        steps.push_back(std::move(step));
    return steps;
}

// A fresh chapter from the curtain's lifting: its four pictures traced, then its story until it asks for its mini-game.
std::vector<PlayStep> DrawingsIntoGameSteps(const Game::Chapter& row, std::span<const std::pair<int, const char*>> pictures,
                                            int keyOffset, double storySeconds) {
    std::vector<PlayStep> steps;
    steps.push_back({.title = fmt::format("wait for the curtain to lift off chapter {}", row.letter),
                     .until =
                         [](Game::GameApp& app) { return DoneWhen(!GameQueries::IsFormVisible(app.framework(), "Loadui")); },
                     .timeoutSeconds = kCurtainSeconds});
    for (const auto& [key, picture] : pictures)
        for (PlayStep& step : StoryDrawingPlayScript(key, picture, keyOffset)) steps.push_back(std::move(step));
    const int game = row.game.sceneId;
    steps.push_back({.title = fmt::format("watch chapter {}'s story into its game", row.letter),
                     .until = [game](Game::GameApp&) { return DoneWhen(SceneAsked(game)); },
                     .timeoutSeconds = storySeconds});
    return steps;
}

// How the player goes through one of chapters B to F.
struct ChapterPlay {
    char letter;
    const char* storedState;  // the chapter's story state key, "storybstate"
    std::span<const std::pair<int, const char*>> pictures;
    int keyOffset;  // the frames' keys are their object list positions less this
    double storySeconds;
    std::vector<PlayStep> gameSteps;
    double endingSeconds;
};

// A fresh chapter: its pictures traced, its story into its mini-game, the
// game played; back from the won game, the chapter tells its ending (and
// will show its finished scene on the next visit) and offers the next one.
std::vector<PlayStep> ChapterThroughSteps(ChapterPlay play) {
    const Game::Chapter& row = ChapterOf(play.letter);
    const char* key = play.storedState;
    std::vector<PlayStep> steps =
        ChapterEntrySteps(row, [key](Game::GameApp&) { return StoredOtherThan({{key, 0}}); });
    for (PlayStep& step : DrawingsIntoGameSteps(row, play.pictures, play.keyOffset, play.storySeconds))
        steps.push_back(std::move(step));
    for (PlayStep& step : play.gameSteps) steps.push_back(std::move(step));
    for (PlayStep& step : ChapterEntrySteps(row)) steps.push_back(std::move(step));
    for (PlayStep& step : NextChapterSteps(row, "ending", {{key, 2}}, play.endingSeconds)) steps.push_back(std::move(step));
    return steps;
}

std::vector<PlayStep> ChapterBSteps() {
    return ChapterThroughSteps(
        {'B', "storybstate", kChapterBPictures, 0, kChapterBStorySeconds, ChapterBGameSteps(), kChapterBEndingSeconds});
}

std::vector<PlayStep> ChapterCSteps() {
    return ChapterThroughSteps(
        {'C', "storycstate", kChapterCPictures, 0, kChapterCStorySeconds, ChapterCGameSteps(), kChapterCEndingSeconds});
}

std::vector<PlayStep> ChapterDSteps() {
    return ChapterThroughSteps(
        {'D', "storydstate", kChapterDPictures, 0, kChapterDStorySeconds, ChapterDGameSteps(), kChapterDEndingSeconds});
}

std::vector<PlayStep> ChapterESteps() {
    return ChapterThroughSteps(
        {'E', "storyestate", kChapterEPictures, 0, kChapterEStorySeconds, ChapterEGameSteps(), kChapterEEndingSeconds});
}

std::vector<PlayStep> ChapterFSteps() {
    return ChapterThroughSteps({'F', "storyfstate", kChapterFPictures, Game::Scene_F::kKeyOffset, kChapterFStorySeconds,
                                ChapterFGameSteps(), kChapterFEndingSeconds});
}

}  // namespace

std::vector<PlayStep> DrawingPlayScript(const std::string& picture) {
    auto tracer = std::make_shared<DotTracer>(picture);
    return {
        {.title = "open the drawing of " + picture,
         .commands = {"draw " + picture},
         .until = [](Game::GameApp&) { return DoneWhen(DrawingReady()); },
         .timeoutSeconds = kDrawingOpensSeconds},
        {.title = "trace " + picture + " by its dots",
         .until = [tracer](Game::GameApp& app) { return tracer->Advance(app); },
         .timeoutSeconds = kDrawingSeconds},
    };
}

std::vector<PlayStep> StoryDrawingPlayScript(int key, const std::string& picture, int keyOffset) {
    auto tracer = std::make_shared<DotTracer>(picture);
    return {
        {.title = "tap the frame of " + picture,
         .commands = {fmt::format("tap scene#{}", key + keyOffset)},
         .until = [](Game::GameApp&) { return DoneWhen(DrawingReady()); },
         .timeoutSeconds = kDrawingOpensSeconds},
        {.title = "trace " + picture + " by its dots",
         .until =
             [tracer, key](Game::GameApp& app) {
                 return StoryObjectDrawn(key) ? StepState::Done : tracer->Advance(app);
             },
         .timeoutSeconds = kDrawingSeconds},
    };
}

std::vector<PlayStep> PhotoBoothPlayScript() {
    using Game::StoryuiCon;
    const int story = ChapterOf('A').story.sceneId;
    return {
        {.title = "see the camera picture in the photo booth",
         .until =
             [](Game::GameApp&) {
                 const Game::Scene_Agame* booth = Game::Scene_Agame::init();
                 return DoneWhen(booth && booth->CameraShown());
             }},
        {.title = "take a photo and wait for its popup to open",
         .commands = {Tap(kHud, StoryuiCon::kPhotoBut)},
         .until =
             [shownAt = std::make_shared<double>(-1)](Game::GameApp& app) {
                 if (!ListedActive(app, kHud, StoryuiCon::kSave)) return StepState::Waiting;
                 if (*shownAt < 0) *shownAt = engine::Time::time();
                 return DoneWhen(engine::Time::time() - *shownAt >= StoryuiCon::kPopupSeconds);
             },
         .timeoutSeconds = kPhotoSeconds},
        {.title = "save the photo",
         .commands = {Tap(kHud, StoryuiCon::kSave)},
         .until = [](Game::GameApp& app) { return DoneWhen(ListedActive(app, kHud, StoryuiCon::kTextSaveOk)); },
         .check = PhotoSaved,
         .timeoutSeconds = 2},
        {.title = "wait for the photo popup to close",
         .until = [](Game::GameApp& app) { return DoneWhen(!ListedActive(app, kHud, StoryuiCon::kAGamePhoto)); },
         .check = [](Game::GameApp&) { return StoredOtherThan({{"storyastate", 1}}); },
         .timeoutSeconds = kPhotoSeconds},
        {.title = "leave the photo booth through the home button",
         .commands = {Tap(kHud, StoryuiCon::kToMainBut)},
         .until = [story](Game::GameApp&) { return DoneWhen(SceneAsked(story)); },
         .timeoutSeconds = 2},
    };
}

std::vector<PlayStep> ChapterAFromChapterFPlayScript() {
    const Game::Chapter& row = ChapterOf('A');
    const int booth = row.game.sceneId;
    std::vector<PlayStep> steps = ChapterEntrySteps(row);
    steps.push_back({.title = "watch chapter A's friends lead on to the photo booth",
                     .until = [booth](Game::GameApp&) { return DoneWhen(SceneAsked(booth)); },
                     .timeoutSeconds = kLeadToBoothSeconds});
    steps.push_back({.title = "ride the curtain into the photo booth",
                     .until = [booth](Game::GameApp&) { return DoneWhen(InScene(booth) && Game::Scene_Agame::init()); },
                     .timeoutSeconds = kCurtainSeconds});
    for (PlayStep& step : PhotoBoothPlayScript()) steps.push_back(std::move(step));
    for (PlayStep& step : ChapterEntrySteps(row)) steps.push_back(std::move(step));
    steps.push_back({.title = "watch chapter A hand out its medal",
                     .until =
                         [](Game::GameApp&) {
                             auto* chapter = dynamic_cast<Game::Scene_A*>(Game::EntityBase::Con.get());
                             const engine::TrackEntry* medal =
                                 chapter && chapter->plot002 ? chapter->plot002->state()->GetCurrent(0) : nullptr;
                             return DoneWhen(medal && medal->animation()->name == kMedalWaiting);
                         },
                     .timeoutSeconds = kMedalSeconds});
    return steps;
}

std::vector<PlayStep> GamePlayScript() {
    std::vector<PlayStep> steps = OpeningSteps();
    for (auto chapter : {ChapterASteps, ChapterBSteps, ChapterCSteps, ChapterDSteps, ChapterESteps, ChapterFSteps,
                         ChapterAFromChapterFPlayScript})
        for (PlayStep& step : chapter()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace automation
