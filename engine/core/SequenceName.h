#pragma once
// The name a sequence is known by in the log: its coroutine's bare function
// name ("IE_Plot_11"), cut from the signature the compiler gives for it
// ("engine::Sequence Game::Scene_B::IE_Plot_11(int)"), so that a script starts
// a plot by naming it once.
#include <string>
#include <string_view>

namespace engine {

// The function's own name without return type, class, namespace, parameters or
// template arguments; "Enclosing::<lambda>" for a lambda. A signature that is
// already a bare name comes back as it is.
std::string SequenceNameOf(std::string_view signature);

}  // namespace engine
