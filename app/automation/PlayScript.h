#pragma once
// The self-playing player's way through the game, from a fresh install: the
// logo, the privacy notice, the start screen, the curtain, every chapter in
// turn, and from the last chapter's next button back into chapter A, through
// its photo booth to its medal.
#include <string>
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

std::vector<PlayStep> GamePlayScript();
// Opens the drawing screen on `picture` ("bpic1") through the driver and
// traces it by its dots until the screen calls back.
std::vector<PlayStep> DrawingPlayScript(const std::string& picture);
// In chapter A's photo booth: waits for the camera picture, takes a photo,
// saves it, and leaves through the HUD's home button for chapter A's story.
std::vector<PlayStep> PhotoBoothPlayScript();
// Chapter A entered from chapter F's next button: its friends lead on to the
// photo booth, the booth is played, and back in chapter A the medal waits
// for its tap.
std::vector<PlayStep> ChapterAFromChapterFPlayScript();
// Taps the running chapter's object of `key` (at object list position key +
// `keyOffset`), as a child does, and traces the drawing it opens on `picture`
// until the chapter has the object drawn.
std::vector<PlayStep> StoryDrawingPlayScript(int key, const std::string& picture, int keyOffset = 0);

}  // namespace automation
