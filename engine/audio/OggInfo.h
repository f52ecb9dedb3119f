#pragma once
// The length and format of an Ogg Vorbis file, read without decoding it.
#include <optional>
#include <string>

namespace engine {

struct OggInfo {
    double seconds = 0;
    int sampleRate = 0;
    int channels = 0;
    long long frames = 0;  // samples per channel
};

// Nothing, with the reason in `error`, when the file is missing or not Ogg Vorbis.
std::optional<OggInfo> ReadOggInfo(const std::string& path, std::string& error);

}  // namespace engine
