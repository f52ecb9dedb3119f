// The cost of one headless frame of the drawing screen's tracing engine on
// the largest picture (the outline with the most dots) while a finger moves
// over it with a stroke in progress, so that every dot of the outline is
// measured against the finger each frame. The floor is the same frame with
// the finger up. The finger rocks between two path dots of the first
// stretch, so the stroke never reaches an anchor and the drawing stays as it is.
#include <benchmark/benchmark.h>

#include "tests/game/games/DrawingStage.h"

using namespace drawing_test;

namespace {

// The picture with the most dots in one outline, and that count.
std::pair<std::string, int> LargestPicture() {
    DrawingStage probe;
    std::pair<std::string, int> largest{"", 0};
    for (const std::string& name : TemplateNames()) {
        std::string error;
        const GameObject* picture = probe.ReadTemplate(name, error);
        if (!picture) continue;
        const Transform* list = picture->transform()->GetChild(2);
        for (int k = 0; k < list->childCount(); ++k)
            if (list->GetChild(k)->childCount() > largest.second) largest = {name, list->GetChild(k)->childCount()};
    }
    return largest;
}

// A stage with the largest picture started and its biggest outline current.
struct TracingStage {
    TracingStage() {
        const auto [name, dots] = LargestPicture();
        picture = name;
        stage.ShowPicture(name);
        stage.StartAndWait();
        while (stage.DotCount(stage.drawing->Father_index) < dots) {
            stage.TraceOutline();
            stage.StepUntil([this] { return stage.drawing->Canraw; });
        }
    }
    DrawingStage stage;
    std::string picture;
};

void BM_FrameWithFingerMoving(benchmark::State& state) {
    TracingStage s;
    DrawingStage& stage = s.stage;
    const int outline = stage.drawing->Father_index;
    const Vector2 a = stage.ScreenOf(stage.Dot(outline, 1)), b = stage.ScreenOf(stage.Dot(outline, 2));
    stage.Press(stage.ScreenOf(stage.Dot(outline, 0)));
    stage.Move(b);
    stage.Move(a);
    bool toA = false;
    for (auto _ : state) {
        stage.input().PointerMove(0, toA ? a : b);
        toA = !toA;
        stage.engine().Step();
    }
    if (stage.drawing->_tmpmouselist.size() != 3 || !stage.drawing->lineList.empty())
        state.SkipWithError("the stroke did not stay on the first stretch");
    state.SetLabel(s.picture + ", " + std::to_string(stage.DotCount(outline)) + " dots");
}
BENCHMARK(BM_FrameWithFingerMoving);

void BM_FrameWithFingerUp(benchmark::State& state) {
    TracingStage s;
    for (auto _ : state) s.stage.engine().Step();
    state.SetLabel(s.picture + ", finger up");
}
BENCHMARK(BM_FrameWithFingerUp);

}  // namespace

BENCHMARK_MAIN();
