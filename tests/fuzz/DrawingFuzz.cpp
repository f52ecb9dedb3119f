// The drawing pictures: a template read from any text is shown as the
// drawing screen shows one (its third child is the point list) and the
// tracing engine starts on it and runs a while, a finger down on it.
#include <cstdlib>
#include <memory>

#include "engine/prefab/PrefabReader.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/game/games/DrawingStage.h"

namespace {

constexpr int kPointListChild = 2;
constexpr int kFramesRun = 30;

engine::GameObject* ChildOf(engine::GameObject& obj, int index) {
    engine::Transform* t = obj.transform();
    return index < t->childCount() ? t->GetChild(index)->gameObject() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    static drawing_test::DrawingStage stage;
    engine::World& world = stage.world();
    std::string error;
    engine::GameObject* original = engine::PrefabReader::Read(world, text, "fuzz.prefab", error);
    if (!original) return 0;
    engine::GameObject* picture = world.Instantiate(*original, stage.holder->transform());
    stage.drawing->LinePointList = ChildOf(*picture, kPointListChild);
    stage.drawing->StartDraw();
    stage.Press({640, 360});
    for (int i = 0; i < kFramesRun; ++i) stage.Move({640.0f + float(i) * 8, 360});
    stage.Release({880, 360});
    stage.drawing->Close();
    world.Destroy(picture);
    world.Destroy(original);
    stage.engine().Step();
    return 0;
}
