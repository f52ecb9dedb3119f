/*
 * Encodes mono samples to Ogg Vorbis and puts the result in place with a rename. The encoder
 * object sets up the libvorbis and libogg state, then expects the headers first and the samples
 * once after them. Samples pass through analysis into blocks, blocks into packets, and packets
 * into Ogg pages written to the stream. Stream errors are checked once at the end, before the
 * rename.
 */
#include "tools/soundgen/OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Owns the encoder's state for one file so every path out frees it.
class VorbisEncoder {
public:
    VorbisEncoder(int sampleRate, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, sampleRate, quality) != 0) {
            // A constructor that throws never reaches its destructor, so the one structure set up
            // so far is cleared here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder does not accept rate " + std::to_string(sampleRate) +
                                     " at quality " + std::to_string(quality));
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "ENCODER", "soundgen");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        // A fixed stream serial keeps the output the same from build to build.
        ogg_stream_init(&stream_, 0x50fa);
    }
    // Clears in the reverse order of set-up, because the block refers to the dsp state and that in
    // turn refers to the info.
    ~VorbisEncoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // A copy would free the same library state twice.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // A Vorbis stream must open with these three packets in this order. Flushing, rather than
    // waiting for full pages, makes the audio begin on a fresh page.
    void WriteHeaders(std::ostream& out) {
        ogg_packet header, commentPacket, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentPacket, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentPacket);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) WritePage(out, page);
    }

    void WriteSamples(std::ostream& out, const std::vector<float>& samples) {
        const size_t chunk = 4096;
        // Feeding small chunks and draining after each bounds what the encoder has to buffer:
        // 10000 samples go in as 4096, 4096 and 1808.
        for (size_t at = 0; at < samples.size(); at += chunk) {
            const size_t n = std::min(chunk, samples.size() - at);
            float** buffer = vorbis_analysis_buffer(&dsp_, int(n));
            std::copy_n(samples.begin() + long(at), n, buffer[0]);
            vorbis_analysis_wrote(&dsp_, int(n));
            Drain(out);
        }
        vorbis_analysis_wrote(&dsp_, 0);  // end of stream
        Drain(out);
    }

private:
    static void WritePage(std::ostream& out, const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    // Takes out whatever is ready and returns when the encoder wants more input. The last call,
    // after the end mark, also brings out the final page.
    void Drain(std::ostream& out) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) WritePage(out, page);
            }
        }
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

void WriteOgg(const std::filesystem::path& path, const SoundBuffer& sound, float quality) {
    if (sound.samples.empty()) throw std::runtime_error("no samples to write to " + path.string());
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // Written aside and renamed, so a failed run never leaves a broken file
    // that a build would take as up to date.
    std::filesystem::path partial = path;
    // Staying in the target's folder keeps the rename within one file system.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open " + partial.string() + " for writing");
        VorbisEncoder encoder(sound.sampleRate, quality);
        encoder.WriteHeaders(out);
        encoder.WriteSamples(out, sound.samples);
        // Pushes buffered bytes out so that a failed write shows in the check below.
        out.flush();
        if (!out) throw std::runtime_error("writing " + partial.string() + " failed");
    }
    // Runs after the scope above has closed the file, since some platforms refuse to rename an
    // open one.
    std::filesystem::rename(partial, path);
}

}  // namespace soundgen
