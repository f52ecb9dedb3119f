/*
 * Answers questions about the arrow puzzle and finds a program that solves it, without changing
 * the puzzle. Running finds the scene's component, and the other queries take the puzzle it gives.
 * Solve searches breadth first over cells that combine a grid place with the arrows spent to get
 * there. It judges places and obstacles with the puzzle's own step sizes, distance and
 * MoveBlocked.
 */
#include "app/automation/ArrowPuzzleQueries.h"

#include <array>
#include <map>
#include <queue>
#include <tuple>

#include "app/automation/GameQueries.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "game/games/Scene_Bgame.h"

namespace automation {
namespace {

using Json = nlohmann::json;
using Game::Scene_Bgame;

Json Point(engine::Vector2 p) { return Json::array({p.x, p.y}); }

// A cell of the walker's grid, as steps from the start, with the arrows spent on the way there.
struct Cell {
    int x = 0;
    int y = 0;
    // Part of the key because the limit per direction makes the arrows left matter, not only the
    // place. Right then left returns to (0, 0) with {1, 0, 1, 0} spent, a different cell from the
    // start; right-up and up-right spend the same and count as one.
    std::array<int, Scene_Bgame::kDirectionCount> used{};
    auto key() const { return std::tuple(x, y, used); }
};

// Multiplies whole steps instead of adding up moves, so rounding does not build up along a path.
// Left and down are negative counts of the right and up steps.
engine::Vector2 PlaceOf(const Cell& cell, engine::Vector2 start) {
    const engine::Vector2 right = Scene_Bgame::StepOf(1);
    const engine::Vector2 up = Scene_Bgame::StepOf(2);
    return {start.x + float(cell.x) * right.x, start.y + float(cell.y) * up.y};
}

// Directions 1 to 4 are right, up, left and down. Direction 3 from (2, 0) gives (1, 0) and adds
// one to used[2].
Cell Moved(Cell cell, int direction) {
    const int dx[] = {1, 0, -1, 0};
    const int dy[] = {0, 1, 0, -1};
    cell.x += dx[direction - 1];
    cell.y += dy[direction - 1];
    ++cell.used[size_t(direction - 1)];
    return cell;
}

}  // namespace

// Null when no scene is shown, when it has no object, or when its root is not this puzzle.
Game::Scene_Bgame* ArrowPuzzleQueries::Running(framework::Framework& fw) {
    framework::Entity* scene = GameQueries::ShownSceneEntity(fw);
    engine::GameObject* root = scene ? scene->gameObject() : nullptr;
    return root ? root->GetComponent<Scene_Bgame>() : nullptr;
}

Json ArrowPuzzleQueries::Report(const Scene_Bgame& puzzle) {
    Json arrows = Json::array();
    // A missing button is reported as false, so the array keeps one flag for each entry in the
    // same order.
    for (const auto& button : puzzle.towardbut) arrows.push_back(button && button->enable());
    return {{"ready", puzzle.InitOkState},
            {"walking", puzzle.StartState},
            {"map", puzzle.gametypeindex},
            {"puzzles", puzzle.gamenums},
            {"program", puzzle.now_design},
            {"arrows", std::move(arrows)},
            {"walker", Point(puzzle.WalkerPosition())},
            {"start", Point(puzzle.NowStartPos)},
            {"goal", Point(puzzle.NowEndPos)},
            {"errorStep", puzzle.ErrorStep()}};
}

engine::GameObject* ArrowPuzzleQueries::SlotNamed(const Scene_Bgame& puzzle, std::string_view name) {
    for (const auto& slot : puzzle.design_objlist)
        if (slot && slot->name() == name) return slot.get();
    return nullptr;
}

// The queue hands out cells in order of program length, so the first one near enough to the goal
// has a shortest program. A start already within the distance gives an empty program, not none.
std::optional<std::vector<int>> ArrowPuzzleQueries::Solve(const Scene_Bgame& puzzle) {
    const engine::Vector2 start = puzzle.NowStartPos;
    // Serves as both the visited mark and the record of the program that leads to a cell.
    std::map<decltype(Cell{}.key()), std::vector<int>> seen;
    std::queue<Cell> frontier;
    frontier.push({});
    seen[Cell{}.key()] = {};
    while (!frontier.empty()) {
        const Cell cell = frontier.front();
        frontier.pop();
        const std::vector<int> program = seen[cell.key()];
        if ((PlaceOf(cell, start) - puzzle.NowEndPos).magnitude() < Scene_Bgame::kSolvedDistance) return program;
        // Tested after the goal, so a program that fills the last slot can still be the answer.
        if (int(program.size()) == Scene_Bgame::kSlotCount) continue;
        for (int d = 1; d <= Scene_Bgame::kDirectionCount; ++d) {
            // With at most four arrows a direction there are no more than 5 x 5 x 5 x 5 = 625
            // cells, so the search stays small and always ends.
            if (cell.used[size_t(d - 1)] == Scene_Bgame::kMostPerDirection) continue;
            // The check takes the place the move starts from, not the one it would reach.
            if (puzzle.MoveBlocked(PlaceOf(cell, start), d)) continue;
            const Cell next = Moved(cell, d);
            if (seen.contains(next.key())) continue;
            std::vector<int> longer = program;
            longer.push_back(d);
            // Marked when queued rather than when taken out, so a cell enters the queue only once.
            seen[next.key()] = std::move(longer);
            frontier.push(next);
        }
    }
    return std::nullopt;
}

}  // namespace automation
