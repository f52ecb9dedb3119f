/*
 * Holds a fixed table of story scenes and finds a row by scene id.
 */
#include "game/story/StoryChapter.h"

namespace Game {
namespace {

// The fields are filled by position, so a row has to follow the order of the struct: in the row of
// scene 4, 3 is the idle increment and 1158 the closing voice.
const std::array<StoryChapter, 6> kChapters{{
    {4, {-1.03f, -0.69f, 5.3f}, 3, {{{0.01f, 2.37f}, {-6.76f, -0.21f}, {5.61f, 0.79f}, {8.06f, 1.22f}}}, 1158, 5.593f, 0},
    {6, {-1.23f, -0.65f, 5.3f}, 8.5f, {{{-6.88f, 1.68f}, {-1.85f, 2.06f}, {4.43f, 3.15f}, {7.26f, -0.3f}}}, 1159, 4.418f,
     1165},
    {8, {-0.37f, -0.71f, 5.3f}, 9, {{{-6.02f, -0.099f}, {-3.64f, 1.72f}, {5.99f, 2.77f}, {8.12f, -1.68f}}}, 1160, 4.809f,
     1166},
    {10, {-0.37f, 0.54f, 5.3f}, 11, {{{-5.75f, 1.49f}, {-6.37f, -1.91f}, {4.51f, 2.8f}, {5.94f, -2.01f}}}, 1161, 4.182f,
     1167},
    {12, {-1.48f, -0.52f, 5.3f}, 9, {{{-4.05f, 1.56f}, {-7.05f, -1.2f}, {3.71f, 3.95f}, {6.31f, -0.72f}}}, 1162, 4.679f,
     1168},
    {14, {-0.91f, -0.52f, 5.3f}, 10.5f, {{{-8.09f, 1.67f}, {-0.31f, 0.78f}, {0.02f, 3.3f}, {8.08f, 1.64f}}}, 1163, 4.365f,
     1169},
}};

}  // namespace

// Scene 6 gives the second row, scene 5 gives null. The pointer leads into the static table, so
// callers may keep it.
const StoryChapter* StoryChapter::Find(int sceneId) {
    for (const StoryChapter& chapter : kChapters)
        if (chapter.sceneId == sceneId) return &chapter;
    return nullptr;
}

}  // namespace Game
