// The sound generator that makes the game's sounds at build time: what it
// writes must decode back as real Ogg Vorbis of the length the recipe asks for.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>

#include "engine/audio/OggInfo.h"
#include "tests/engine/audio/TestClips.h"
#include "tools/soundgen/SoundBook.h"

namespace {

// Decodes the whole file and counts its samples per channel.
long long DecodedFrames(const std::string& path) {
    // Returns -1 when the file can't be opened, a count that no expected length in the table can
    // match.
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return -1;
    long long frames = 0;
    int section = 0;
    float** pcm = nullptr;
    // Each call yields a number of samples per channel, 0 at the end of the stream and a negative
    // value on an error. Either of the last two ends the loop, so a stream damaged partway shows
    // up as a count that is too small.
    for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;) frames += n;
    // Also closes the file that ov_fopen opened, so no separate fclose is needed.
    ov_clear(&file);
    return frames;
}

// One recipe and the length in seconds that its Ogg must have; `what` names the case in a failure
// message.
struct LengthCase {
    const char* what;
    nlohmann::json recipe;
    double seconds;
};

const nlohmann::json kBell =
    R"({"wave": "sine", "harmonics": [1, 0.4, 0.2], "envelope": {"attack": 0.01, "decay": 0.2, "sustain": 0.3, "release": 0.5}})"_json;

}  // namespace

TEST(Soundgen, GeneratedOggDecodesBackWithTheExpectedLength) {
    // The expected lengths can be worked out by hand. The note of 0.3 s plus its release of 0.2 s
    // gives 0.5 s. The loop at tempo 120 has beats of 0.5 s, and its melody takes 1 + 1 + 2 + 4 =
    // 8 beats, so 4 s. The echo halves each time and falls below a thousandth after ceil(9.97) =
    // 10 repeats, so 0.1 + 10 * 0.25 = 2.6 s.
    const LengthCase cases[] = {
        {"a tone of a given duration",
         R"({"sampleRate": 22050, "duration": 0.75, "layers": [{"type": "tone", "duration": 0.2}]})"_json, 0.75},
        {"a sound lasts until its last note has rung out",
         R"({"layers": [{"type": "tone", "duration": 0.3, "envelope": {"release": 0.2}}]})"_json, 0.5},
        {"a loop lasts its beats, not the tails of its notes",
         R"({"loop": true, "layers": [
               {"type": "melody", "instrument": "bell", "tempo": 120, "notes": "C5 E5 G5:2 | C5+E5+G5:4"},
               {"type": "drums", "tempo": 120, "pattern": {"kick": "x...x...", "hat": "x.x."}, "repeat": 2}]})"_json,
         4.0},
        {"an echo lengthens the sound by its echoes",
         R"({"echo": {"delay": 0.25, "feedback": 0.5},
             "layers": [{"type": "noise", "duration": 0.1, "envelope": {"release": 0}}]})"_json,
         0.1 + 0.25 * std::ceil(std::log(0.001) / std::log(0.5))},
        {"a voice line cut to a duration",
         R"({"sampleRate": 16000, "duration": 1.0, "layers": [{"type": "voice", "text": "ba na na", "rate": 3}]})"_json,
         1.0},
    };
    engine::TestClips dir;
    for (const auto& c : cases) {
        // Each case writes the same clip.ogg, so Generate has to replace the file of the case
        // before. The bell is put in every book, though just the loop plays it.
        nlohmann::json book = {{"instruments", {{"bell", kBell}}}, {"sounds", {{"clip", c.recipe}}}};
        soundgen::SoundBook::FromJson(book).Generate(dir.dir(), 0.3f);
        const std::string path = (dir.dir() / "clip.ogg").string();
        std::string error;
        const auto info = engine::ReadOggInfo(path, error);
        ASSERT_TRUE(info) << c.what << ": " << error;
        // A recipe that gives no rate is expected to come out at 44100.
        const int rate = c.recipe.value("sampleRate", 44100);
        EXPECT_EQ(info->sampleRate, rate) << c.what;
        EXPECT_EQ(info->channels, 1) << c.what;
        // Compared to the exact sample: 0.75 s at 22050 is 16537.5, which llround takes up to
        // 16538. The header's length below may differ by one sample because of that rounding.
        EXPECT_EQ(DecodedFrames(path), std::llround(c.seconds * rate)) << c.what;
        EXPECT_NEAR(info->seconds, c.seconds, 1.0 / rate) << c.what;
    }
}

TEST(Soundgen, RenderedSoundIsAudibleAndNeverClips) {
    // Four square waves at volume 3 with drums at volume 2 add up to far more than full scale, so
    // the limit is really put to work.
    const nlohmann::json loud = {
        {"layers",
         {{{"type", "chord"}, {"notes", {"C4", "E4", "G4", "C5"}}, {"duration", 0.5}, {"volume", 3.0}, {"wave", "square"}},
          {{"type", "drums"}, {"pattern", {{"kick", "XXXX"}, {"snare", "XXXX"}, {"clap", "X.X."}}}, {"volume", 2.0}}}}};
    const auto sound = soundgen::RenderRecipe(loud);
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.98f + 1e-6f);
    // Without a lower bound, a silent result would pass the check above.
    EXPECT_GT(peak, 0.5f);

    const auto quiet = soundgen::RenderRecipe({{"peak", 0.5}, {"layers", {{{"type", "tone"}, {"volume", 0.01}}}}});
    peak = 0;
    for (float s : quiet.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 1e-4f) << "\"peak\" normalises the sound";
}

TEST(Soundgen, LoopWrapsRingingNotesRoundToItsStart) {
    // One long ringing note at the very end of a one-second loop: its tail must be heard at the start.
    const nlohmann::json recipe = {
        {"sampleRate", 8000},
        {"loop", true},
        {"duration", 1.0},
        {"layers", {{{"type", "tone"}, {"start", 0.9}, {"duration", 0.1}, {"envelope", {{"release", 0.5}}}}}}};
    // The tone sounds from 0.9 s to 1.0 s and its release runs on to 1.5 s, so half a second of
    // tail has to wrap round to the start.
    const auto sound = soundgen::RenderRecipe(recipe);
    ASSERT_EQ(sound.samples.size(), 8000u);
    float startEnergy = 0;
    // The first 800 samples are the first 0.1 s. The tone itself begins at sample 7200, so
    // whatever is heard here comes from the wrapped tail.
    for (size_t i = 0; i < 800; ++i) startEnergy += std::fabs(sound.samples[i]);
    EXPECT_GT(startEnergy, 1.0f);
}

TEST(Soundgen, MistakesInARecipeSayWhereAndWhat) {
    struct Case {
        nlohmann::json recipe;
        std::vector<std::string> message;
    };
    // Layers are counted from one in the messages: the bad wave sits in the second layer and is
    // reported as "layer 2".
    const Case cases[] = {
        {{{"layers", {{{"type", "tone"}}, {{"type", "tone"}, {"wave", "sine2"}}}}}, {"layer 2", "unknown wave 'sine2'"}},
        {{{"layers", {{{"type", "melody"}, {"notes", "C4 H4"}}}}}, {"layer 1", "'H4' is not a note"}},
        {{{"layers", {{{"type", "melody"}, {"notes", "C4:x"}}}}}, {"C4:x", "beats"}},
        {{{"layers", {{{"type", "drums"}, {"pattern", {{"cowbell", "x"}}}}}}}, {"unknown drum 'cowbell'"}},
        {{{"layers", {{{"type", "drums"}, {"pattern", {{"kick", "x?"}}}}}}}, {"drum step '?'"}},
        {{{"layers", {{{"type", "tone"}, {"instrument", "tuba"}}}}}, {"unknown instrument 'tuba'"}},
        {{{"layers", {{{"type", "sparkle"}}}}}, {"unknown layer type 'sparkle'"}},
        {{{"layers", nlohmann::json::array()}}, {"the sound is empty"}},
    };
    for (const auto& c : cases) {
        try {
            soundgen::RenderRecipe(c.recipe);
            ADD_FAILURE() << "no error for " << c.recipe.dump();
        } catch (const std::runtime_error& e) {
            // Each part is looked for on its own, so the wording between the parts may change
            // freely.
            for (const auto& part : c.message) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

TEST(Soundgen, BookNamesItsOutputsAndRefusesPathsOutsideTheFolder) {
    // Sounds with no layers are accepted here; the "sound is empty" error belongs to rendering,
    // which this test doesn't do.
    const auto book = soundgen::SoundBook::FromJson(
        {{"sounds", {{"click", {{"layers", nlohmann::json::array()}}}, {"Plot/en/1030", {{"layers", nlohmann::json::array()}}}}}});
    const auto paths = book.OutputPaths("out");
    ASSERT_EQ(paths.size(), 2u);
    // The JSON object keeps its keys sorted by character code, and 'P' comes before 'c', so the
    // Plot sound is first although it was listed second.
    EXPECT_EQ(paths[0], std::filesystem::path("out/Plot/en/1030.ogg"));
    EXPECT_EQ(paths[1], std::filesystem::path("out/click.ogg"));
    // The name is refused while the book is read, before anything could be written.
    EXPECT_THROW(soundgen::SoundBook::FromJson({{"sounds", {{"../escape", nlohmann::json::object()}}}}), std::runtime_error);
    EXPECT_THROW(soundgen::SoundBook::FromJson({{"nothing", 1}}), std::runtime_error);
}

TEST(Soundgen, ShowcaseBookGeneratesEverySound) {
    // Four steps up from this source file lead through audio, engine and tests to the project
    // root, so moving the file to another depth breaks the path.
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    const auto book = soundgen::SoundBook::Load(root / "tools/soundgen/examples/showcase.json");
    engine::TestClips dir;
    book.Generate(dir.dir(), 0.2f);
    for (const auto& path : book.OutputPaths(dir.dir())) {
        std::string error;
        const auto info = engine::ReadOggInfo(path.string(), error);
        ASSERT_TRUE(info) << path << ": " << error;
        EXPECT_GT(info->seconds, 0.05) << path;
    }
}
