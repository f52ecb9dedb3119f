// The skeleton reader: any text gives skeleton data or an error, never both
// and never neither.
#include <cstdlib>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto skeleton = engine::SkeletonJson::Read(fuzz::Text(data, size), "fuzz.json", error);
    if (!skeleton == error.empty()) std::abort();
    return 0;
}
