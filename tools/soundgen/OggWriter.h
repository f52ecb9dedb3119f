#pragma once
// Encodes a sound as an Ogg Vorbis file (mono, variable bit rate).
#include <filesystem>

#include "tools/soundgen/SoundBuffer.h"

namespace soundgen {

// `quality` is Vorbis's -0.1..1 scale. Creates missing folders. Throws
// std::runtime_error when the file cannot be written or encoded.
void WriteOgg(const std::filesystem::path& path, const SoundBuffer& sound, float quality = 0.4f);

}  // namespace soundgen
