// The dictionary reader, on the framework's localization service.
#include <any>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "framework/Framework.h"
#include "game/core/JsonLocalizationHelper.h"
#include "tests/fuzz/FuzzInput.h"

// Parses the input's bytes as a dictionary on the localization service of a framework built anew
// for each input, so no entry carries over to the next; the parse result is ignored, leaving
// crashes to be caught.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(1.0 / 60));
    auto* fw = engine.AddSystem<framework::Framework>();
    Game::JsonLocalizationHelper::ParseDictionary(fw->localization(), std::any(text), {});
    return 0;
}
