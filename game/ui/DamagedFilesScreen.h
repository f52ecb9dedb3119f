#pragma once
// What the child sees when the game's own files are too damaged to play: a
// plain screen that says so in both languages, built from nothing but the
// engine's font, since the damaged files may be the screens themselves. It
// covers everything and swallows every tap; there is nowhere else to go.
#include <string_view>

namespace Game {

class DamagedFilesScreen {
public:
    static constexpr std::string_view kObjectName = "DamagedFiles";
    static constexpr std::string_view kMessage =
        "游戏文件已损坏，请重新安装游戏。\n\nThe game's files are damaged.\nPlease install the game again.";
    // Above every UI group and the captions.
    static constexpr int kSortingOrder = 10000;

    // Puts the screen up (once; a second call leaves it as it is).
    static void Show();
    static bool IsShown();
};

}  // namespace Game
