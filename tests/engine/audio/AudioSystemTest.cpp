/*
 * Tests playing, stopping, fading, group settings and the play log of the audio system against a
 * headless backend. The fixture builds an engine with a fixed frame length, adds the system and
 * makes a 0.5 second and a 2 second clip. Time moves only when a test steps the engine, so
 * expected volumes and end times are computed from the engine's clock. The tests run once for each
 * frame length listed at the end, which is why the loops compare times instead of counting frames.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/LoggedWarning.h"
#include "tests/engine/audio/TestClips.h"

using namespace engine;

namespace {

class AudioSystemTest : public ::testing::TestWithParam<double> {
protected:
    AudioSystemTest() : engine_(std::make_unique<HeadlessBackend>(GetParam())) {
        Log::SetConsole(false);
        auto backend = std::make_unique<HeadlessAudioBackend>();
        // The raw pointer is taken before the move hands the backend over; the tests use it to
        // read the volume a voice really has.
        backend_ = backend.get();
        audio_ = engine_.AddSystem<AudioSystem>(std::move(backend));
        shortClip_ = clips_.Tone("short", 0.5);
        longClip_ = clips_.Tone("long", 2.0);
    }

    // Steps whole frames until at least `seconds` more have passed.
    void Advance(double seconds) { engine_.StepSeconds(seconds); }
    double now() const { return Time::unscaledTime(); }

    // Members are destroyed in reverse order, so the clips declared here outlast the engine that
    // plays them.
    TestClips clips_;
    Engine engine_;
    HeadlessAudioBackend* backend_ = nullptr;
    AudioSystem* audio_ = nullptr;
    std::string shortClip_, longClip_;
};

}  // namespace

TEST_P(AudioSystemTest, SerialIdsCountUpAndEachSoundLastsItsClipsLength) {
    const double start = now();
    const int a = audio_->Play(shortClip_);
    const int b = audio_->Play(longClip_);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_GT(audio_->Play(shortClip_), b);

    // Asserts only while the next frame would still end before 0.5 seconds, which keeps rounding
    // at the boundary out of the check. With 1.0 second frames the body never runs, as 0 + 1.0 is
    // not below 0.5; the loop after it then steps past the end.
    while (now() - start + GetParam() < 0.5) {
        EXPECT_TRUE(audio_->IsPlaying(a)) << "at " << now() - start;
        engine_.Step();
    }
    while (now() - start < 0.5) engine_.Step();
    EXPECT_FALSE(audio_->IsPlaying(a)) << "at " << now() - start;
    // About 0.5 seconds have passed with the short frames and 1.0 with the longest, so the 2
    // second clip is still expected to play.
    EXPECT_EQ(audio_->IsPlaying(b), now() - start < 2.0);
    while (now() - start < 2.0) engine_.Step();
    EXPECT_FALSE(audio_->IsPlaying(b));
}

TEST_P(AudioSystemTest, LoopingSoundPlaysUntilStopped) {
    const int loop = audio_->Play(shortClip_, {.loop = true});
    Advance(3);
    EXPECT_TRUE(audio_->IsPlaying(loop));
    audio_->Stop(loop);
    EXPECT_FALSE(audio_->IsPlaying(loop));
}

TEST_P(AudioSystemTest, StopByIdStopAllAndStopOfEndedIdsAreHarmless) {
    const int a = audio_->Play(longClip_);
    const int b = audio_->Play(longClip_);
    const int c = audio_->Play(shortClip_);
    audio_->Stop(a);
    EXPECT_FALSE(audio_->IsPlaying(a));
    EXPECT_TRUE(audio_->IsPlaying(b));

    Advance(1);  // c has ended on its own
    // Cleared here so that the empty log below speaks only for the four stops: an ended id, a
    // stopped one, one never given out, and 0 with a fade.
    Log::ClearRecent();
    audio_->Stop(c);
    audio_->Stop(a);
    audio_->Stop(9999);
    audio_->Stop(0, 1.0f);
    EXPECT_TRUE(audio_->IsPlaying(b));
    EXPECT_TRUE(Log::Recent().empty());

    const int d = audio_->Play(longClip_, {.loop = true});
    audio_->StopAll();
    EXPECT_FALSE(audio_->IsPlaying(b));
    EXPECT_FALSE(audio_->IsPlaying(d));
    EXPECT_GT(audio_->Play(shortClip_), d) << "ids are never reused after a stop";
}

TEST_P(AudioSystemTest, FadeOutKeepsTheSoundPlayingForTheFadeTime) {
    const int music = audio_->Play(longClip_, {.loop = true, .volume = 0.8f});
    const double stop = now();
    audio_->Stop(music, 1.0f);
    while (now() - stop + GetParam() < 1.0) {
        ASSERT_TRUE(audio_->IsPlaying(music)) << "at " << now() - stop;
        // The fade is linear from the sound's own volume: 0.25 seconds in, 0.8 * 0.75 = 0.6 is
        // expected.
        EXPECT_NEAR(audio_->EffectiveVolume(music), 0.8 * (1.0 - (now() - stop)), 1e-4);
        engine_.Step();
    }
    while (now() - stop < 1.0) engine_.Step();
    EXPECT_FALSE(audio_->IsPlaying(music));
    EXPECT_EQ(backend_->VolumeOf(music), 0.0f) << "the voice itself is stopped";
}

TEST_P(AudioSystemTest, FadeInRisesToTheSoundsVolume) {
    const double start = now();
    const int music = audio_->Play(longClip_, {.loop = true, .fadeInSeconds = 1.0f, .volume = 0.5f});
    // Checked before any step, so the sound must begin silent and not at full volume for a frame.
    EXPECT_FLOAT_EQ(backend_->VolumeOf(music), 0.0f);
    while (now() - start < 1.5) {
        engine_.Step();
        // Halfway through the fade 0.5 * 0.5 = 0.25 is expected; from 1 second on, min holds the
        // target at 0.5.
        EXPECT_NEAR(backend_->VolumeOf(music), 0.5 * std::min(1.0, now() - start), 1e-4) << "at " << now() - start;
    }
}

TEST_P(AudioSystemTest, GroupMuteAndVolumeApplyToPlayingSounds) {
    const int music = audio_->Play(longClip_, {.group = "Music", .loop = true, .volume = 0.8f});
    const int effect = audio_->Play(longClip_, {.group = "Sound", .loop = true});

    audio_->SetGroupMute("Music", true);
    EXPECT_TRUE(audio_->IsGroupMuted("Music"));
    EXPECT_EQ(backend_->VolumeOf(music), 0.0f) << "mute reaches a sound already playing";
    EXPECT_TRUE(audio_->IsPlaying(music)) << "a muted sound goes on playing";
    EXPECT_EQ(backend_->VolumeOf(effect), 1.0f);
    const int later = audio_->Play(shortClip_, {.group = "Music"});
    EXPECT_EQ(backend_->VolumeOf(later), 0.0f) << "a sound started in a muted group is silent";

    // The group volume is changed while the group is muted and must show once the mute is lifted:
    // 0.8 * 0.5 = 0.4.
    audio_->SetGroupVolume("Music", 0.5f);
    audio_->SetGroupMute("Music", false);
    EXPECT_FLOAT_EQ(backend_->VolumeOf(music), 0.4f);
    engine_.Step();
    EXPECT_FLOAT_EQ(backend_->VolumeOf(music), 0.4f) << "the frame update keeps the group volume";
    EXPECT_FLOAT_EQ(audio_->GroupVolume("Music"), 0.5f);
    EXPECT_FLOAT_EQ(audio_->GroupVolume("Sound"), 1.0f);
}

TEST_P(AudioSystemTest, MissingOrUnreadableFileFailsWithAWarning) {
    const std::string notOgg = (clips_.dir() / "text.ogg").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before Play
    // opens the file.
    std::ofstream(notOgg) << "this is not a sound";
    for (const std::string& path : {(clips_.dir() / "missing.ogg").string(), notOgg}) {
        Log::ClearRecent();
        EXPECT_EQ(audio_->Play(path), 0) << path;
        EXPECT_TRUE(LoggedWarningContaining(path)) << path;
    }
    EXPECT_EQ(audio_->playCount(), 0u);
    EXPECT_FALSE(audio_->IsPlaying(0));
    EXPECT_EQ(audio_->Play(shortClip_), 1) << "a failed play takes no id";
}

TEST_P(AudioSystemTest, PlayLogKeepsEveryPlayInOrder) {
    // Moves the clock off zero, so a record whose time was never filled in would not match t.
    Advance(0.5);
    const double t = Time::time();
    audio_->Play(shortClip_, {.group = "UISound"});
    audio_->Play(longClip_, {.group = "Music", .loop = true, .fadeInSeconds = 1, .volume = 0.7f, .priority = 20});

    const auto all = audio_->PlayRecordsSince(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].serial, 1);
    EXPECT_EQ(all[0].path, shortClip_);
    EXPECT_EQ(all[0].group, "UISound");
    EXPECT_DOUBLE_EQ(all[0].time, t);
    EXPECT_EQ(all[1].group, "Music");
    EXPECT_TRUE(all[1].loop);
    EXPECT_FLOAT_EQ(all[1].fadeInSeconds, 1);
    EXPECT_FLOAT_EQ(all[1].volume, 0.7f);
    EXPECT_EQ(all[1].priority, 20);

    // The argument is the last serial already seen: 0 returns both records, 1 only the second and
    // 2 none.
    const auto since = audio_->PlayRecordsSince(1);
    ASSERT_EQ(since.size(), 1u);
    EXPECT_EQ(since[0].serial, 2);
    EXPECT_TRUE(audio_->PlayRecordsSince(2).empty());
    EXPECT_EQ(ToJson(all[1])["group"], "Music");
}

// The 1.0 second frame is longer than the short clip, so that clip starts and ends within a single
// step.
INSTANTIATE_TEST_SUITE_P(FrameLengths, AudioSystemTest, ::testing::Values(1.0 / 60, 0.1, 1.0));
