// Sounds played by id: paths from the tables, groups and their settings, and
// the music crossfade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "framework/sound/SoundManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/core/SoundExtension.h"
#include "tests/game/core/GameAppFixture.h"

using engine::LogLevel;
using Game::SoundExtension;

namespace {

// Runs the sound calls in a booted app with a few written clips, and checks them against the audio
// system's own play records rather than against the return values alone.
class SoundExtensionTest : public game_test::GameAppFixture {
protected:
    // The clips are on disk before Boot, and the tests begin once the app has reached
    // ProcedureLogo. The two music clips are given 30, far more than the fades need, and the
    // crossfade test relies on that.
    SoundExtensionTest() {
        WriteClip("Audio/Sounds/startmusic.ogg", 30);
        WriteClip("Audio/Sounds/storyend.ogg", 30);
        WriteClip("Audio/Sounds/button.ogg", 0.2);
        WriteClip("Audio/PlotSounds/cn/narratorone.ogg", 1);
        WriteClip("Audio/PlotSounds/en/narratorone.ogg", 1);
        Boot();
        EXPECT_TRUE(StepUntil([this] { return procedure() == "ProcedureLogo"; }));
    }
    framework::SoundManager& sound() { return *Game::GameEntry::Sound(); }
    engine::AudioSystem& audio() { return *app().engine().GetSystem<engine::AudioSystem>(); }
    // The sound log's entry for the file that ends with `file`, played since `from`.
    const engine::PlayRecord* Played(const std::string& file, size_t from) {
        // The returned pointer points into this static vector, which the next call overwrites.
        // Finish with one record, or copy what is needed from it, before asking for another.
        static std::vector<engine::PlayRecord> records;
        records = audio().PlayRecordsSince(from);
        // Compares the end of the path, so "startmusic.ogg" finds the file in whichever folder it
        // lies. The size test comes first because the subtraction would wrap around for a path
        // shorter than the name. The earliest match is returned.
        for (const engine::PlayRecord& r : records)
            if (r.path.size() >= file.size() && r.path.compare(r.path.size() - file.size(), file.size(), file) == 0)
                return &r;
        return nullptr;
    }
};

TEST_F(SoundExtensionTest, SoundsPlayFromTheSoundsFolderWithoutSpacesInTheirGroups) {
    // The play count taken beforehand marks where this test's records begin, so sounds the app
    // played while starting are not mistaken for these.
    const size_t from = audio().playCount();
    EXPECT_NE(SoundExtension::PlaySound(sound(), 1164), 0);
    EXPECT_NE(SoundExtension::PlayUISound(sound(), 1002), 0);
    Step(2);
    const engine::PlayRecord* effect = Played("Game/Res/Audio/Sounds/startmusic.ogg", from);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->group, "Sound");
    // An effect plays once, at priority 128 and without a fade, unlike music, which loops and
    // fades in over one second.
    EXPECT_FALSE(effect->loop);
    EXPECT_EQ(effect->priority, 128);
    EXPECT_EQ(effect->fadeInSeconds, 0);
    const engine::PlayRecord* button = Played("Game/Res/Audio/Sounds/button.ogg", from);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->group, "UISound");
}

TEST_F(SoundExtensionTest, PlotSoundsPlayFromTheLanguageFolder) {
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        Game::AssetUtility::Lang = lang;
        // Taken anew for each language; otherwise the second pass would also search the records of
        // the first.
        const size_t from = audio().playCount();
        EXPECT_NE(SoundExtension::PlayPlotSound(sound(), 1049), 0);
        Step(2);
        // The language code and the folder differ for Chinese: "zh" plays from "cn/", while "en"
        // keeps its name.
        const std::string folder = std::string(lang) == "zh" ? "cn/" : "en/";
        const engine::PlayRecord* line = Played("Audio/PlotSounds/" + folder + "narratorone.ogg", from);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->group, "PlotSound");
    }
}

TEST_F(SoundExtensionTest, AnIdWithoutARowPlaysNothing) {
    // 0 is the result for a sound that did not start, which is why the other tests compare the
    // returned ids with 0.
    EXPECT_EQ(SoundExtension::PlaySound(sound(), 4321), 0);
    EXPECT_EQ(SoundExtension::PlayPlotSound(sound(), 4321), 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Sound 4321 has no row in the Sounds table"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Sound 4321 has no row in the PlotSounds table"));
}

TEST_F(SoundExtensionTest, NewMusicFadesTheOldOutOverOneSecondWhileItFadesIn) {
    // Frames of a sixtieth, a tenth and a whole second must give the same fade, so the volume has
    // to follow elapsed time and not the number of frames.
    for (double frame : {1.0 / 60, 0.1, 1.0}) {
        SCOPED_TRACE(frame);
        SetFrameSeconds(frame);
        const size_t from = audio().playCount();
        SoundExtension::PlayMusic(sound(), 1164);
        // Runs for about two seconds, well past the one-second fade-in: a frame of 0.1 gives 20 +
        // 1 = 21 steps. The extra step makes up for a quotient that is cut down by int.
        Step(int(2 / frame) + 1);
        const engine::PlayRecord* first = Played("startmusic.ogg", from);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->loop);
        EXPECT_EQ(first->group, "Music");
        EXPECT_FLOAT_EQ(first->fadeInSeconds, 1);
        // Copied because the later call to Played replaces the records that the first pointer
        // looks into.
        const int firstSerial = first->serial;
        EXPECT_FLOAT_EQ(audio().EffectiveVolume(firstSerial), 1);

        const double switched = engine::Time::unscaledTime();
        const int kept = SoundExtension::PlayMusic(sound(), 1165);
        EXPECT_EQ(SoundExtension::musicSerialId(), kept);
        Step();
        const engine::PlayRecord* second = Played("storyend.ogg", from);
        ASSERT_NE(second, nullptr);
        const int secondSerial = second->serial;
        // The new music's fade-in is measured from its own recorded start, which need not be the
        // moment of the PlayMusic call; the old music's fade-out is measured from the call.
        const double secondStart = second->time;
        while (engine::Time::unscaledTime() - switched < 1) {
            const double out = engine::Time::unscaledTime() - switched;
            const double in = engine::Time::unscaledTime() - secondStart;
            // Both fades are linear: 0.3 seconds after the switch the old music is expected at 1 -
            // 0.3 = 0.7, and the new one at the seconds since its own start.
            EXPECT_NEAR(audio().EffectiveVolume(firstSerial), 1 - out, 1e-3);
            EXPECT_NEAR(audio().EffectiveVolume(secondSerial), in, 1e-3);
            Step();
        }
        EXPECT_FALSE(audio().IsPlaying(firstSerial)) << "gone one second after the switch";
        while (engine::Time::unscaledTime() - secondStart < 1) Step();
        EXPECT_FLOAT_EQ(audio().EffectiveVolume(secondSerial), 1);
        SoundExtension::StopMusic(sound());
        // The remembered id is cleared at once, while the sound itself gets another second of
        // frames before it must have stopped.
        EXPECT_EQ(SoundExtension::musicSerialId(), 0);
        Step(int(1 / frame) + 1);
        EXPECT_FALSE(audio().IsPlaying(secondSerial));
    }
}

TEST_F(SoundExtensionTest, StopMusicWithoutMusicDoesNothing) {
    const size_t playing = sound().PlayingCount("Sound");
    // Makes sure no music id is remembered, so the StopMusic below really runs without music
    // whatever the start of the app has played.
    SoundExtension::ForgetMusic();
    SoundExtension::StopMusic(sound());
    EXPECT_EQ(SoundExtension::musicSerialId(), 0);
    EXPECT_EQ(sound().PlayingCount("Sound"), int(playing));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SoundExtensionTest, GroupSettingsByNameAndTheirWarnings) {
    SoundExtension::SetVolume(sound(), "Music", 0.5f);
    SoundExtension::Mute(sound(), "UISound", true);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound(), "Music"), 0.5f);
    EXPECT_TRUE(SoundExtension::IsMuted(sound(), "UISound"));
    EXPECT_FALSE(SoundExtension::IsMuted(sound(), "Sound"));

    // An empty or unknown group reads as muted, and an unknown one has volume 0, so a caller with
    // a wrong name is told of silence and a warning is logged.
    EXPECT_TRUE(SoundExtension::IsMuted(sound(), ""));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Sound group is invalid."));
    EXPECT_TRUE(SoundExtension::IsMuted(sound(), "Voice"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound(), "Voice"), 0);
    SoundExtension::SetVolume(sound(), "Voice", 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Sound group 'Voice' is invalid."));
}

}  // namespace
