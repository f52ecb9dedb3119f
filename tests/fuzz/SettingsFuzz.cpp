// The settings file: whatever the bytes, Decode answers, and what it reads
// is written back and read again unchanged.
#include <cstdlib>

#include "framework/settings/SettingsFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using framework::SettingsFile;
    const framework::SettingsDecodeResult read = SettingsFile::Decode(fuzz::Text(data, size));
    if (!read.ok) return 0;
    const framework::SettingsDecodeResult again = SettingsFile::Decode(SettingsFile::Encode(read.values));
    if (!again.ok || again.values != read.values || !again.setAside.empty()) std::abort();
    return 0;
}
