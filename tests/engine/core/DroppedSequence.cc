// Must not compile: a sequence made and dropped never runs, so the compiler
// refuses it (tests/CMakeLists.txt checks that it does). A plot is started
// with StartSequence or awaited instead.
#include "engine/core/Sequence.h"

engine::Sequence IE_Plot_2() { co_await engine::Wait(0); }

void StartPlot() { IE_Plot_2(); }
