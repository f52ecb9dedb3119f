/*
 * Holds the chapter rows as constant data and answers lookups on them by scene id, letter or
 * drawing picture name. Each lookup is a plain scan from A to F that returns a pointer into the
 * static table, or null when nothing matches, so results stay valid for the whole run and are not
 * to be freed. A chapter row views its picture rows through a span, which is why the picture
 * tables are defined before the chapter table.
 */
#include "game/core/Chapters.h"

#include "game/core/Constant.h"

namespace Game {
namespace {

namespace Events = Constant::AdjestEvent;

// Takes channels from 0 to 255 and returns an opaque colour. The parameters are floats, so the
// division keeps its fraction: Rgb(58, 180, 131) gives about 0.227, 0.706, 0.514.
constexpr engine::Color Rgb(float r, float g, float b) { return {r / 255, g / 255, b / 255, 1}; }

// The third value indexes the owning chapter's four hint targets, so it must stay within 0 to 3.
// In these tables each chapter uses every index once, not always in row order: cpic1 has 3, which
// puts its frame at chapter C's last target, (8.2, -2.15).
constexpr ChapterPicture kPicturesB[] = {
    {"bpic1", "bdrawgame1", 0, 1035, 5.6f, 0.5f},
    {"bpic2", "bdrawgame2", 1, 1033, 5.6f, 0.5f},
    {"bpic3", "bdrawgame3", 2, 1034, 8.75f, 0.5f},
    {"bpic4", "bdrawgame4", 3, 1032, 6.22f, 0.5f},
};
constexpr ChapterPicture kPicturesC[] = {
    {"cpic1", "cdrawgame1", 3, 1052, 6.7f, 0.5f},
    {"cpic2", "cdrawgame2", 1, 1054, 5.86f, 0.5f},
    {"cpic3", "cdrawgame3", 0, 1053, 9.22f, 0.5f},
    {"cpic4", "cdrawgame4", 2, 1055, 8.96f, 0.4f},
};
constexpr ChapterPicture kPicturesD[] = {
    {"dpic1", "ddrawgame1", 0, 1077, 4.6f, 0.4f},
    {"dpic2", "ddrawgame2", 2, 1074, 8.96f, 0.45f},
    {"dpic3", "ddrawgame3", 1, 1075, 10.03f, 0.5f},
    {"dpic4", "ddrawgame4", 3, 1076, 8.36f, 0.5f},
};
constexpr ChapterPicture kPicturesE[] = {
    {"epic1", "edrawgame1", 0, 1101, 6.95f, 0.5f},
    {"epic2", "edrawgame2", 1, 1103, 8.963f, 0.5f},
    {"epic3", "edrawgame3", 3, 1100, 6.429f, 0.5f},
    {"epic4", "edrawgame4", 2, 1102, 7.787f, 0.5f},
};
constexpr ChapterPicture kPicturesF[] = {
    {"fpic1", "fdrawgame1", 2, 1142, 5.61f, 0.5f},
    {"fpic2", "fdrawgame2", 1, 1143, 7.5f, 0.5f},
    {"fpic3", "fdrawgame3", 0, 1141, 9.3f, 0.5f},
    {"fpic4", "fdrawgame4", 3, 1144, 5.776f, 0.5f},
};

// The green of chapters A and B is also the dots' colour of any picture no chapter draws.
constexpr engine::Color kGreen = Rgb(58, 180, 131);

// Values are matched to Chapter's fields by position, so a new field must be added at the same
// place in every row. Scene ids must agree with SceneIds in the header: stories run 4, 6, up to
// 14, and each mini-game takes the next id. Empty braces in row A leave its next-button events
// empty, its drawing hint voice unset and its picture span without rows.
const Chapter kChapters[] = {
    {'A',
     {4, "scene_a", "Scene_A", "Procedure_Story_A", 3},
     {5, "scene_agame", "Scene_Agame", "Procedure_Story_Agame", 3},
     {},
     {},
     Events::EntergameA1_Event,
     Events::EntergameA1_User,
     Events::LoseCloseA1_Click,
     {-1.03f, 0.8f, 5.3f},
     3,
     {{{0.01f, 2.37f}, {-6.76f, -0.21f}, {5.61f, 0.79f}, {8.06f, 1.22f}}},
     1158,
     5.593f,
     {},
     {},
     kGreen},
    {'B',
     {6, "scene_b", "Scene_B", "Procedure_Story_B", 3},
     {7, "scene_bgame", "Scene_Bgame", "Procedure_Story_Bgame", 4},
     Events::EntersceneB_Event,
     Events::EntersceneB_User,
     Events::EntergameB1_Event,
     Events::EntergameB1_User,
     Events::LoseCloseB1_Click,
     {-1.23f, -0.65f, 5.3f},
     8.5f,
     {{{-6.88f, 1.68f}, {-1.85f, 2.06f}, {4.43f, 3.15f}, {5.75f, -0.3f}}},
     1159,
     4.418f,
     PlotSoundId{1165},
     kPicturesB,
     kGreen},
    {'C',
     {8, "scene_c", "Scene_C", "Procedure_Story_C", 5},
     {9, "scene_cgame", "Scene_Cgame", "Procedure_Story_Cgame", 6},
     Events::EntersceneC_Event,
     Events::EntersceneC_User,
     Events::EntergameC1_Event,
     Events::EntergameC1_User,
     Events::LoseCloseC1_Click,
     {-0.37f, -0.71f, 5.3f},
     9,
     {{{-6.02f, -0.099f}, {-3.64f, 1.72f}, {5.99f, 2.77f}, {8.2f, -2.15f}}},
     1160,
     4.809f,
     PlotSoundId{1166},
     kPicturesC,
     Rgb(204, 151, 57)},
    {'D',
     {10, "scene_d", "Scene_D", "Procedure_Story_D", 6},
     {11, "scene_dgame", "Scene_Dgame", "Procedure_Story_Dgame", 6},
     Events::EntersceneD_Event,
     Events::EntersceneD_User,
     Events::EntergameD1_Event,
     Events::EntergameD1_User,
     Events::LoseCloseD1_Click,
     {-0.37f, 0.54f, 5.3f},
     11,
     {{{-5.75f, 1.49f}, {-6.37f, -1.91f}, {4.51f, 2.8f}, {5.94f, -2.01f}}},
     1161,
     4.182f,
     PlotSoundId{1167},
     kPicturesD,
     Rgb(230, 130, 132)},
    {'E',
     {12, "scene_e", "Scene_E", "Procedure_Story_E", 6},
     {13, "scene_egame", "Scene_Egame", "Procedure_Story_Egame", 6},
     Events::EntersceneE_Event,
     Events::EntersceneE_User,
     Events::EntergameE1_Event,
     Events::EntergameE1_User,
     Events::LoseCloseE1_Click,
     {-1.48f, -0.52f, 5.3f},
     9,
     {{{-4.05f, 1.56f}, {-7.05f, -1.2f}, {3.71f, 3.95f}, {6.31f, -0.72f}}},
     1162,
     4.679f,
     PlotSoundId{1168},
     kPicturesE,
     Rgb(71, 166, 222)},
    {'F',
     {14, "scene_f", "Scene_F", "Procedure_Story_F", 6},
     {15, "scene_fgame", "Scene_Fgame", "Procedure_Story_Fgame", 6},
     Events::EntersceneF_Event,
     Events::EntersceneF_User,
     Events::EntergameF1_Event,
     Events::EntergameF1_User,
     Events::LoseCloseF1_Click,
     {-0.91f, -0.52f, 5.3f},
     10.5f,
     {{{-8.09f, 1.67f}, {-0.31f, 0.78f}, {0.02f, 3.3f}, {8.08f, 2.0f}}},
     1163,
     4.365f,
     PlotSoundId{1169},
     kPicturesF,
     Rgb(199, 142, 221)},
};

}  // namespace

const engine::Color Chapter::kSpareDrawingColor = kGreen;

std::span<const Chapter> Chapter::All() { return kChapters; }

// Ids differ across all rows, so at most one row can match: 9 is chapter C's mini-game and returns
// row C, while 3 returns null.
const Chapter* Chapter::OfScene(int sceneId) {
    for (const Chapter& chapter : kChapters)
        if (chapter.IsStory(sceneId) || chapter.IsGame(sceneId)) return &chapter;
    return nullptr;
}

const Chapter* Chapter::OfStory(int sceneId) {
    const Chapter* chapter = OfScene(sceneId);
    // The null test must come first, since OfScene finds nothing for ids outside the chapters. Id
    // 7 finds row B through its mini-game, but B's story is 6, so the result is null.
    return chapter && chapter->IsStory(sceneId) ? chapter : nullptr;
}

// The match is exact and case-sensitive: 'b' gives null.
const Chapter* Chapter::OfLetter(char letter) {
    for (const Chapter& chapter : kChapters)
        if (chapter.letter == letter) return &chapter;
    return nullptr;
}

const ChapterPicture* Chapter::Picture(std::string_view picture, const Chapter** owner) {
    // Chapter A's span is empty, so the inner loop passes over it. "cpic2" fails against B's four
    // rows and matches the second row of C.
    for (const Chapter& chapter : kChapters)
        for (const ChapterPicture& row : chapter.pictures)
            if (row.picture == picture) {
                // Written just on a match; after a null result the caller's pointer still holds
                // its earlier value.
                if (owner) *owner = &chapter;
                return &row;
            }
    return nullptr;
}

}  // namespace Game
