/*
 * Drives the sound manager through a real engine, resource loader and event system, with a fake
 * audio backend in place of a sound device. Asking for a sound returns a serial id at once; the
 * file loads and the sound starts while the engine steps frames, so the tests step before they
 * check the outcome. Success and failure events are collected in two lists, and the fake's set of
 * serial ids shows what is still sounding at the lowest level. Together these follow a sound from
 * request to start, and on to its stop, replacement or failure.
 */
#include "framework/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSystem.h"
#include "framework/sound/SoundEvents.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/FrameworkFixture.h"

using namespace framework;
using engine::LogLevel;
using framework_test::LogCapture;

namespace {

// Sounds until stopped or told to finish; any file it is given loads.
class FakeAudioBackend : public engine::AudioBackend {
public:
    bool LoadClip(const std::string&, std::string&) override { return true; }
    // Starting just records the serial id. Nothing ends by itself with the passing of time, so a
    // test decides exactly when a sound is over by changing the set.
    bool Start(int serial, const std::string&, bool, float, std::string&) override {
        sounding.insert(serial);
        return true;
    }
    void SetVolume(int, float) override {}
    void Stop(int serial) override { sounding.erase(serial); }
    bool IsSounding(int serial) override { return sounding.count(serial) > 0; }
    bool headless() const override { return true; }
    std::set<int> sounding;
};

// The members declared here are destroyed before the base fixture, so the manager goes before the
// framework whose resources and events it refers to.
class SoundManagerTest : public framework_test::FrameworkFixture {
protected:
    SoundManagerTest() {
        auto backend = std::make_unique<FakeAudioBackend>();
        // The raw pointer is taken before ownership moves into the audio system; afterwards it is
        // the tests' way to reach the fake.
        fake = backend.get();
        audio = engine().AddSystem<engine::AudioSystem>(std::move(backend));
        sound = std::make_unique<SoundManager>(fw().resources(), fw().events(), *audio);
        sound->AddSoundGroup("Music", 1);
        sound->AddSoundGroup("Sound", 2);
        // The third argument makes the group keep a playing sound against a new one of equal
        // priority. Music and PlotSound both have one channel, so they differ in just this rule.
        sound->AddSoundGroup("PlotSound", 1, true);
        // The files must exist to be loaded, but their content does not matter, since the fake
        // accepts any clip.
        for (const char* name : {"a", "b", "c"}) WriteAsset(std::string("Audio/") + name + ".ogg", "ogg");
        fw().events().Subscribe<PlaySoundSuccessEventArgs>([this](const void*, const PlaySoundSuccessEventArgs& e) {
            started.push_back(e.serialId);
        });
        fw().events().Subscribe<PlaySoundFailureEventArgs>([this](const void*, const PlaySoundFailureEventArgs& e) {
            failed.push_back(std::to_string(e.serialId) + " " + e.soundGroupName + ": " + e.errorMessage);
        });
    }
    int Play(const char* name, const char* group, PlaySoundParams params = {}) {
        return sound->PlaySound(std::string("Assets/Audio/") + name + ".ogg", group, 30, params, std::string(name));
    }

    FakeAudioBackend* fake = nullptr;
    engine::AudioSystem* audio = nullptr;
    std::unique_ptr<SoundManager> sound;
    std::vector<int> started;
    std::vector<std::string> failed;
};

TEST_F(SoundManagerTest, AnUnknownGroupIsRefusedWithSerialIdZero) {
    LogCapture log;
    EXPECT_EQ(Play("a", "Voice"), 0);
    EXPECT_EQ(Play("a", ""), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sound group 'Voice' does not exist; 'Assets/Audio/a.ogg' is not played."));
    EXPECT_TRUE(sound->GetAllLoadingSoundSerialIds().empty());
    EXPECT_EQ(sound->GetSoundGroup("Voice"), nullptr);
    // A name already in use and a group without channels are both refused, so the count stays at
    // the fixture's three.
    EXPECT_FALSE(sound->AddSoundGroup("Music", 3));
    EXPECT_FALSE(sound->AddSoundGroup("Empty", 0));
    EXPECT_EQ(sound->soundGroupCount(), 3);
}

TEST_F(SoundManagerTest, EachPlayGetsANewSerialIdAtOnceAndStartsAfterItsFileLoads) {
    // Sets priority 128, looping, volume 0.5 and a fade-in of one second, which the play record
    // below must show unchanged.
    PlaySoundParams music{128, true, 0.5f, 0, 1};
    int first = Play("a", "Music", music);
    int second = Play("b", "Sound");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(sound->IsLoadingSound(first));
    EXPECT_FALSE(sound->IsPlayingSound(first));
    // Neither sound has started until now: loading and the success events take place within these
    // frames, in the order of the requests.
    engine().StepFrames(2);
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(sound->IsLoadingSound(first));
    EXPECT_TRUE(sound->IsPlayingSound(first));

    auto plays = audio->PlayRecordsSince(0);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, (assetFolder() / "Audio/a.ogg").string());
    EXPECT_EQ(plays[0].group, "Music");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].fadeInSeconds, 1);
    EXPECT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[0].priority, 128);
    EXPECT_FALSE(plays[1].loop);
    // Serial ids run on across groups: Music took 1, Sound took 2, and the next request gets 3.
    EXPECT_EQ(Play("c", "Sound"), 3);
}

TEST_F(SoundManagerTest, StopAllEndsPlayingSoundsAndCancelsLoadingOnes) {
    int playing = Play("a", "Sound");
    engine().StepFrames(2);
    int loading = Play("b", "Sound");
    // Loading and playing sounds are stopped by separate calls. This one drops the request for "b"
    // and leaves "a" playing until the next call.
    sound->StopAllLoadingSounds();
    EXPECT_FALSE(sound->IsLoadingSound(loading));
    sound->StopAllLoadedSounds();
    EXPECT_FALSE(sound->IsPlayingSound(playing));
    EXPECT_TRUE(fake->sounding.empty());
    engine().StepFrames(2);
    EXPECT_EQ(started, std::vector<int>{playing});  // the cancelled one never starts
    // A cancelled request ends silently, with neither a success nor a failure event.
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(audio->playCount(), 1u);
}

TEST_F(SoundManagerTest, StopSoundFadesOutAPlayingSoundOrCancelsALoadingOne) {
    int music = Play("a", "Music");
    engine().StepFrames(2);
    int loading = Play("b", "Sound");
    EXPECT_TRUE(sound->StopSound(loading));
    EXPECT_TRUE(sound->StopSound(music, 1));
    // A sound counts as stopped as soon as its fade begins, although the backend still sounds it.
    // That is why a second stop finds nothing to do and returns false.
    EXPECT_FALSE(sound->IsPlayingSound(music));
    EXPECT_FALSE(sound->StopSound(music, 1));
    EXPECT_FALSE(sound->StopSound(999));
    engine().StepFrames(30);
    EXPECT_EQ(fake->sounding.size(), 1u) << "still fading out after half a second";
    // 30 and 40 frames make 70, about 1.17 seconds at 60 frames a second, which is past the
    // one-second fade.
    engine().StepFrames(40);
    EXPECT_TRUE(fake->sounding.empty());
    EXPECT_EQ(started, std::vector<int>{music});
}

// Channels: a full group gives the channel of its weakest sound to a new one
// of higher or equal priority, unless the group keeps equals.
TEST_F(SoundManagerTest, AFullGroupReplacesItsLowestPrioritySound) {
    // The first field of the parameters is the priority. Sound has two channels, now held by 10
    // and 50; the 20 pushes out the 10, and the 5 that follows is weaker than both 20 and 50 and
    // is turned away.
    int low = Play("a", "Sound", {10});
    int high = Play("b", "Sound", {50});
    engine().StepFrames(2);
    int middle = Play("c", "Sound", {20});
    engine().StepFrames(2);
    EXPECT_FALSE(sound->IsPlayingSound(low));
    EXPECT_TRUE(sound->IsPlayingSound(high));
    EXPECT_TRUE(sound->IsPlayingSound(middle));
    int weaker = Play("a", "Sound", {5});
    engine().StepFrames(2);
    // Lack of a channel is found after loading, so the request still got a proper serial id and
    // the refusal arrives as an event, unlike the 0 returned for an unknown group.
    EXPECT_EQ(failed, std::vector<std::string>{std::to_string(weaker) + " Sound: no free channel in the sound group"});
    EXPECT_EQ(sound->PlayingCount("Sound"), 2);

    failed.clear();
    int voice = Play("a", "PlotSound", {1});
    engine().StepFrames(2);
    // Equal priorities, 1 against 1: PlotSound keeps the sound it has, while Music below gives its
    // channel to the newcomer.
    int same = Play("b", "PlotSound", {1});
    engine().StepFrames(2);
    EXPECT_TRUE(sound->IsPlayingSound(voice));
    EXPECT_EQ(failed, std::vector<std::string>{std::to_string(same) + " PlotSound: no free channel in the sound group"});

    int music = Play("a", "Music");
    engine().StepFrames(2);
    int next = Play("b", "Music");
    engine().StepFrames(2);
    EXPECT_FALSE(sound->IsPlayingSound(music));
    EXPECT_TRUE(sound->IsPlayingSound(next));
}

TEST_F(SoundManagerTest, AFinishedSoundFreesItsChannel) {
    int voice = Play("a", "PlotSound");
    engine().StepFrames(2);
    // Emptying the set imitates a sound that reached its end, without any stop call through the
    // manager.
    fake->sounding.clear();
    EXPECT_FALSE(sound->IsPlayingSound(voice));
    // PlotSound has one channel and keeps equals, so this sound can start only if the finished one
    // no longer holds it.
    int next = Play("b", "PlotSound");
    engine().StepFrames(2);
    EXPECT_TRUE(sound->IsPlayingSound(next));
    EXPECT_TRUE(failed.empty());
}

TEST_F(SoundManagerTest, AMissingFileFailsWithItsSerialIdAndGroup) {
    int serial = sound->PlaySound("Assets/Audio/none.ogg", "Sound", 30, {}, std::string("x"));
    engine().StepFrames(2);
    ASSERT_EQ(failed.size(), 1u);
    // Finding the prefix at position 0 means the text starts with it; the loader's own wording
    // after it is left open.
    EXPECT_EQ(failed[0].rfind(std::to_string(serial) + " Sound: ", 0), 0u) << failed[0];
    EXPECT_FALSE(sound->IsLoadingSound(serial));
}

TEST_F(SoundManagerTest, GroupVolumeAndMuteReachTheAudioSystem) {
    SoundGroup* music = sound->GetSoundGroup("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(music->volume(), 1);
    music->set_mute(true);
    // Volumes above 1 are cut to 1, so the 2 reads back as 1 below.
    music->set_volume(2);
    EXPECT_TRUE(audio->IsGroupMuted("Music"));
    EXPECT_EQ(music->volume(), 1);
    music->set_volume(0.25f);
    EXPECT_EQ(audio->GroupVolume("Music"), 0.25f);
    // The last three arguments are keeping equals, muted from the start, and the initial volume.
    EXPECT_TRUE(sound->AddSoundGroup("UISound", 4, false, true, 0.5f));
    EXPECT_TRUE(sound->GetSoundGroup("UISound")->mute());
    EXPECT_EQ(sound->GetSoundGroup("UISound")->volume(), 0.5f);
}

}  // namespace
