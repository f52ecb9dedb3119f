// Must not compile: every sound the game plays is listed in the registry
// (game/core/SoundIds.h), so an id, a voice line or a file that is not there
// is refused when the game is built (tests/CMakeLists.txt checks each one).
#include "game/core/SoundIds.h"

#if defined(UNLISTED_SOUND)
constexpr Game::SoundId kUnlisted = 1999;
#elif defined(UNLISTED_VOICE)
constexpr Game::PlotSoundId kUnlisted = 1999;
#elif defined(VOICE_AS_SOUND)
constexpr Game::SoundId kUnlisted = 1014;  // a spoken line is not a Sounds row
#elif defined(UNLISTED_FILE)
constexpr Game::SoundFile kUnlisted = "Mainflow_99";
#endif
