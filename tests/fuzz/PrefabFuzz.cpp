// The prefab reader, with every component the game registers: a template
// tree or an error, and a tree that can be copied live and destroyed.
#include <cstdlib>
#include <memory>

#include "engine/backend/EngineFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabReader.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    static const std::unique_ptr<engine::Engine> engine = engine::CreateEngine({});
    engine::World& world = engine->world();
    std::string error;
    engine::GameObject* original = engine::PrefabReader::Read(world, text, "fuzz.prefab", error);
    if (!original == error.empty()) std::abort();
    if (!original) return 0;
    world.Destroy(world.Instantiate(*original));
    world.Destroy(original);
    engine->Step();
    return 0;
}
