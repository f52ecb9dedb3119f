/*
 * Reads an Ogg Vorbis file's rate, channels and length through vorbisfile, turning each failure
 * into a short reason for the caller.
 */
#include "engine/audio/OggInfo.h"

#include <vorbis/vorbisfile.h>

#include <filesystem>

namespace engine {

namespace {

std::string OpenError(int code) {
    switch (code) {
        case OV_EREAD: return "the file could not be read";
        case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EBADHEADER: return "damaged Vorbis header";
        default: return "not a readable Ogg Vorbis file (code " + std::to_string(code) + ")";
    }
}

}  // namespace

std::optional<OggInfo> ReadOggInfo(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    OggVorbis_File file;
    if (const int code = ov_fopen(path.c_str(), &file); code != 0) {
        error = OpenError(code);
        return std::nullopt;
    }
    OggInfo info;
    const vorbis_info* vi = ov_info(&file, -1);
    // The values are copied out here because vi points into memory that ov_clear releases.
    info.sampleRate = vi ? int(vi->rate) : 0;
    info.channels = vi ? vi->channels : 0;
    info.frames = ov_pcm_total(&file, -1);
    info.seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    // ov_pcm_total reports failure as a negative number, so this check catches that as well as an
    // empty stream. A file of 88200 frames at 44100 Hz passes, with 2 seconds.
    if (info.frames <= 0 || info.sampleRate <= 0) {
        error = "the Ogg Vorbis stream holds no samples";
        return std::nullopt;
    }
    return info;
}

}  // namespace engine
