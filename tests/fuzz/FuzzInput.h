#pragma once
// What every fuzz target shares: the one entry point libFuzzer calls, and
// the quiet log a target runs under (a million inputs would fill the console).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    engine::Log::ClearRecent();
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
