#pragma once
// What a script asks about chapter B's arrow puzzle: the running puzzle, its
// program strip, its arrows and where the walker stands; and a program that
// solves the map shown, found by a breadth-first search over the walker's
// grid with the puzzle's own obstacle check, within its limits (14 slots,
// four arrows of a direction).
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {
class Framework;
}

namespace Game {
class Scene_Bgame;
}

namespace automation {

class ArrowPuzzleQueries {
public:
    // The puzzle of the shown scene entity, or null.
    static Game::Scene_Bgame* Running(framework::Framework& fw);
    // {"ready", "walking", "map", "puzzles", "program": 14 directions (0 empty),
    //  "arrows": 4 enabled flags, "walker", "start", "goal": [x, y], "errorStep"}.
    static nlohmann::json Report(const Game::Scene_Bgame& puzzle);
    // The slot of the program strip called `name` ("1" to "14"), shown or not; null when there is none.
    static engine::GameObject* SlotNamed(const Game::Scene_Bgame& puzzle, std::string_view name);
    // The shortest program that ends within the solving distance of the goal;
    // none when the map allows none.
    static std::optional<std::vector<int>> Solve(const Game::Scene_Bgame& puzzle);
};

}  // namespace automation
