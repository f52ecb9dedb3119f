#pragma once
// The six chapters in one table. Everything that differs from one chapter to
// the next and is not the chapter's own script lives in its row: the scene
// ids of its story and its mini-game, the entities, scripts and procedures
// that show them, its analytics events, where the narrator stands, the idle
// hint's targets, the closing voice, and the four pictures its drawing tasks
// trace. The procedures, the scene entities, the story HUD, the drawing
// screen, the story base and the self-playing demo all read it.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "game/core/SoundIds.h"

namespace Game {

// One drawing task's picture: its name in the chapter's drawing-task list
// ("bpic1"), its template prefab, the hint target its frame sits at in the
// story scene, its voice line and how long that lasts, and the scale it flies
// back to its frame at.
struct ChapterPicture {
    std::string_view picture;
    std::string_view prefab;
    int hintTarget;  // index into Chapter::hintTargets
    PlotSoundId voiceId;
    float voiceSeconds;
    float returnScale;
};

// A scene that belongs to a chapter: its story or its mini-game.
struct ChapterScene {
    int sceneId;
    std::string_view entity;     // the entity asset, "scene_b"
    std::string_view script;     // the script EntityBase attaches, "Scene_B"
    std::string_view procedure;  // the procedure the Scenes table names
    int entityId;                // entity ids are shared: a change hides every entity first
};

struct Chapter {
    char letter;  // 'A' to 'F'
    ChapterScene story;
    ChapterScene game;  // the mini-game: the story's id plus one

    // Analytics: entering the chapter by the HUD's next button (none for A,
    // which the start button reports), entering its mini-game, leaving the
    // mini-game by the HUD's home button.
    std::string_view enterByNextEvent;
    std::string_view enterByNextUser;
    std::string_view enterGameEvent;
    std::string_view enterGameUser;
    std::string_view leftGameEvent;

    // The story scene's narrator, idle hint and closing sequence.
    engine::Vector3 narratorPosition;
    float idleSpanIncrement;  // how much longer the idle hint waits each time it starts
    std::array<engine::Vector2, 4> hintTargets;
    PlotSoundId closingVoice;
    float closingVoiceSeconds;
    std::optional<PlotSoundId> drawHintVoice;  // none: the chapter asks for the next drawing with no voice

    // The drawing tasks (none for chapter A) and the colour of their dots.
    std::span<const ChapterPicture> pictures;
    engine::Color drawingColor;

    // The dots' colour of a picture that no chapter draws.
    static const engine::Color kSpareDrawingColor;

    // The row whose story or mini-game has this scene id; null for any other scene.
    static const Chapter* OfScene(int sceneId);
    // The row whose story has this scene id; null for a mini-game or any other scene.
    static const Chapter* OfStory(int sceneId);
    // The row of a letter 'A' to 'F'; null for any other.
    static const Chapter* OfLetter(char letter);
    // The row and picture of a drawing-task picture name; null when no chapter draws it.
    static const ChapterPicture* Picture(std::string_view picture, const Chapter** chapter = nullptr);
    static std::span<const Chapter> All();

    bool IsStory(int sceneId) const { return sceneId == story.sceneId; }
    bool IsGame(int sceneId) const { return sceneId == game.sceneId; }
};

// Scene ids outside the chapters.
namespace SceneIds {
inline constexpr int kRest = 0;  // while the rest screen runs
inline constexpr int kStartScreen = 1;
// The two home rooms, which no flow of the game leads to; the debug window and automation reach them.
inline constexpr int kHomeRoom = 2;
inline constexpr int kHomeRoom2 = 3;
inline constexpr int kChapterA = 4;
inline constexpr int kChapterB = 6;
inline constexpr int kChapterF = 14;
// The HUD's previous and next buttons step by this.
inline constexpr int kChapterStep = 2;
}  // namespace SceneIds

// Where the narrator stands in a scene that is no chapter story.
inline constexpr engine::Vector3 kOtherNarratorPosition{-0.37f, -0.52f, 5.3f};

}  // namespace Game
