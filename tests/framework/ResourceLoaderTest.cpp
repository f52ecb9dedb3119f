/*
 * Checks how the resource loader finds, orders, reads and refuses asset files. Tests write small
 * files into a temporary asset folder, ask for loads, step the engine and then compare what the
 * callbacks recorded. Callbacks run during a later engine step, not inside the LoadAsset call, so
 * results are looked at only after Step. The last tests cover the static sprite and skeleton
 * lookups, which read from the same folders, and the count of files made by InitResources.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "tests/framework/FrameworkFixture.h"

using framework::Asset;
using framework::AssetKind;
using framework::LoadAssetCallbacks;

namespace {

class ResourceLoaderTest : public framework_test::FrameworkFixture {
protected:
    framework::ResourceLoader& loader() { return fw().resources(); }

    // Loads `path`, recording "ok:<name>:<text or kind>:<user data>" or "fail:<name>:<user data>".
    void Load(const std::string& path, int priority = 0, AssetKind kind = AssetKind::Text, std::string tag = "u") {
        // The tag travels through the loader as user data and comes back in the callback, so two
        // loads of the same path can be told apart.
        loader().LoadAsset(
            path, kind,
            LoadAssetCallbacks{[this](const std::string& name, const Asset& asset, const std::any& user) {
                                   // Null when the asset holds no text; the name of its kind is
                                   // recorded instead.
                                   const std::string* text = asset.text();
                                   done.push_back("ok:" + name + ":" +
                                                  (text ? *text : framework::AssetKindName(asset.kind())) + ":" +
                                                  std::any_cast<std::string>(user));
                                   frames.push_back(engine::Time::frameCount());
                               },
                               [this](const std::string& name, const std::string& error, const std::any& user) {
                                   // The any_cast must name std::string exactly, the type the tag
                                   // was stored as, or it throws.
                                   done.push_back("fail:" + name + ":" + std::any_cast<std::string>(user));
                                   errors.push_back(error);
                               }},
            std::move(tag), priority);
    }

    // Filled in the order loads complete, which may differ from the order they were asked for.
    std::vector<std::string> done;
    std::vector<int64_t> frames;
    // Holds failures only, so an index here matches the same index in done only when all loads
    // fail.
    std::vector<std::string> errors;
};

TEST_F(ResourceLoaderTest, LoadsCompleteOnALaterFrameEvenWhenCached) {
    WriteAsset("Game/Res/DataTables/Scenes.txt", "1\tscene");
    Load("Assets/Game/Res/DataTables/Scenes.txt");
    // The file already exists, yet nothing is reported before the first Step.
    EXPECT_TRUE(done.empty());
    engine().Step();
    ASSERT_EQ(done, (std::vector<std::string>{"ok:Assets/Game/Res/DataTables/Scenes.txt:1\tscene:u"}));
    EXPECT_TRUE(loader().IsLoaded("Assets/Game/Res/DataTables/Scenes.txt", AssetKind::Text));

    Load("Assets/Game/Res/DataTables/Scenes.txt");
    // The text is in memory by now, but the callback still waits for a Step, so callers see the
    // same timing either way.
    EXPECT_EQ(done.size(), 1u);
    engine().Step();
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(ResourceLoaderTest, LoadAskedForInACallbackCompletesOnTheNextFrame) {
    WriteAsset("a.txt", "A");
    // The outer load records nothing itself; its callback asks for the same file again through
    // Load, which does record. The failure callback is left empty.
    loader().LoadAsset("Assets/a.txt", AssetKind::Text,
                       {[this](const std::string&, const Asset&, const std::any&) { Load("Assets/a.txt"); }, {}});
    engine().Step();
    // The first Step ran only the outer callback. Had the inner load been finished in the same
    // pass, done would hold an entry here.
    EXPECT_TRUE(done.empty());
    engine().Step();
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(ResourceLoaderTest, HigherPriorityCompletesFirstWithinAFrameThenRequestOrder) {
    // Each file contains its own name, so the text in done shows which file was really read.
    for (auto name : {"low", "high1", "mid", "high2"}) WriteAsset(std::string(name) + ".txt", name);
    Load("Assets/low.txt", 0);
    Load("Assets/high1.txt", 100);
    Load("Assets/mid.txt", 50);
    Load("Assets/high2.txt", 100);
    engine().Step();
    // Priorities 0, 100, 50, 100 come out as 100, 100, 50, 0, and high1 stays ahead of high2
    // because it was asked for first.
    EXPECT_EQ(done, (std::vector<std::string>{"ok:Assets/high1.txt:high1:u", "ok:Assets/high2.txt:high2:u",
                                              "ok:Assets/mid.txt:mid:u", "ok:Assets/low.txt:low:u"}));
}

TEST_F(ResourceLoaderTest, MissingFileFailsWithAReasonAndLeavesOtherLoadsAlone) {
    WriteAsset("here.txt", "here");
    Load("Assets/here.txt", 0, AssetKind::Text, "first");
    Load("Assets/Game/Res/missing.txt", 0, AssetKind::Text, "second");
    // The same file as the first load, placed after the missing one, to show that a failure
    // between them stops neither.
    Load("Assets/here.txt", 0, AssetKind::Text, "third");
    engine().Step();
    EXPECT_EQ(done,
              (std::vector<std::string>{"ok:Assets/here.txt:here:first", "fail:Assets/Game/Res/missing.txt:second",
                                        "ok:Assets/here.txt:here:third"}));
    ASSERT_EQ(errors.size(), 1u);
    // The reason names the path as it was asked for, so a log reader can find the request.
    EXPECT_NE(errors[0].find("'Assets/Game/Res/missing.txt' is not in the asset folders"), std::string::npos);
    EXPECT_FALSE(loader().IsLoaded("Assets/Game/Res/missing.txt", AssetKind::Text));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can not load text 'Assets/Game/Res/missing.txt'"));

    // Written later, it loads: the failure was not remembered.
    WriteAsset("Game/Res/missing.txt", "now");
    Load("Assets/Game/Res/missing.txt");
    engine().Step();
    EXPECT_EQ(done.back(), "ok:Assets/Game/Res/missing.txt:now:u");
}

TEST_F(ResourceLoaderTest, PathsThatLeaveTheAssetFoldersAreRefused) {
    // A real file beside the asset folder that none of these may reach.
    framework_test::WriteFile(assetFolder().parent_path() / "secret.txt", "secret");
    // On POSIX this is an absolute path starting with a slash, which two of the cases below build
    // on.
    const std::string outside = (assetFolder().parent_path() / "secret.txt").string();
    // Used as a scope guard: the deleter removes the file, not the string, when the test ends,
    // including when an ASSERT returns early. It points at outside, which therefore has to be
    // declared first.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removeAfterwards(
        &outside, [](const std::string* file) { std::filesystem::remove(*file); });
    struct Case {
        std::string path;
        std::string reason;
    };
    // Each path is paired with a part of the reason it must fail with, so being refused for
    // another cause, such as a file not found, does not pass. Backslashes are tried as separators
    // too.
    const std::vector<Case> cases = {
        {"Assets/../secret.txt", "'..'"},
        {"Assets/Game/../../secret.txt", "'..'"},
        {"Assets/Game\\..\\..\\secret.txt", "'..'"},
        {"Assets/" + outside, "absolute"},
        {outside, "does not begin with 'Assets/'"},
        {"Game/Res/x.txt", "does not begin with 'Assets/'"},
        {"Assets/", "names no file"},
        {"", "does not begin with 'Assets/'"},
    };
    for (const auto& c : cases) Load(c.path);
    engine().Step();
    // Has to stop the test on a mismatch, because the loop below indexes errors and done by case.
    // All loads share priority 0, so they finish in the order of the cases.
    ASSERT_EQ(errors.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(done[i].rfind("fail:", 0), 0u);
        EXPECT_NE(errors[i].find(cases[i].reason), std::string::npos) << errors[i];
    }
}

TEST_F(ResourceLoaderTest, FoldersAreSearchedInOrder) {
    framework_test::TempFolder generated;
    // Added after the fixture's own asset folder, so it is searched second.
    loader().roots().Add(generated.path());
    WriteAsset("both.txt", "source");
    framework_test::WriteFile(generated.path() / "both.txt", "generated");
    framework_test::WriteFile(generated.path() / "built.txt", "built");
    Load("Assets/both.txt");
    Load("Assets/built.txt");
    engine().Step();
    // The file present in both folders comes from the earlier one, and the file found only in the
    // later one still loads.
    EXPECT_EQ(done, (std::vector<std::string>{"ok:Assets/both.txt:source:u", "ok:Assets/built.txt:built:u"}));
}

TEST_F(ResourceLoaderTest, EachKindIsReadAsItself) {
    // The picture is encoded at run time, so the test needs no image file of its own. Its 3 by 2
    // size makes swapped width and height show up.
    engine::Texture picture(3, 2, engine::Color::white());
    const auto png = picture.EncodeToPNG();
    // Built from a pair of iterators because PNG data contains zero bytes, which would cut a C
    // string short.
    WriteAsset("images/pic.png", std::string(png.begin(), png.end()));
    WriteAsset("images/broken.png", "not a picture");
    WriteAsset("Entityprefab/bao.prefab", R"({"name": "bao"})");
    WriteAsset("Entityprefab/bao.json", R"({"animations": [{"name": "idle", "duration": 1.5}]})");
    // The JSON ends inside an array, so parsing must fail.
    WriteAsset("Entityprefab/broken.json", R"({"animations": [)");
    // Four bytes are no playable sound, yet the load is expected to succeed: an audio asset is
    // checked here only for the file it points to.
    WriteAsset("Audio/Sounds/pop.ogg", "OggS");

    std::vector<std::shared_ptr<const Asset>> assets;
    auto keep = LoadAssetCallbacks{
        [&](const std::string&, const Asset& a, const std::any&) { assets.push_back(std::make_shared<Asset>(a)); },
        [&](const std::string& name, const std::string& error, const std::any&) {
            errors.push_back(name + ": " + error);
        }};
    // All six loads have the same priority and complete in this order, so the four good ones land
    // at indexes 0 to 3 and the two broken ones in errors.
    loader().LoadAsset("Assets/images/pic.png", AssetKind::Image, keep);
    loader().LoadAsset("Assets/Entityprefab/bao.prefab", AssetKind::Prefab, keep);
    loader().LoadAsset("Assets/Entityprefab/bao.json", AssetKind::Skeleton, keep);
    loader().LoadAsset("Assets/Audio/Sounds/pop.ogg", AssetKind::Audio, keep);
    loader().LoadAsset("Assets/images/broken.png", AssetKind::Image, keep);
    loader().LoadAsset("Assets/Entityprefab/broken.json", AssetKind::Skeleton, keep);
    engine().Step();

    // Stops here if the count is wrong, since the checks below index into the list.
    ASSERT_EQ(assets.size(), 4u);
    ASSERT_TRUE(assets[0]->texture());
    EXPECT_EQ(assets[0]->texture()->width(), 3);
    ASSERT_TRUE(assets[1]->prefab());
    EXPECT_EQ(assets[1]->prefab()->name(), "bao");
    // A loaded prefab is marked as a template, which tells it apart from an object living in a
    // scene.
    EXPECT_TRUE(assets[1]->prefab()->isTemplate());
    ASSERT_TRUE(assets[2]->skeletonData());
    EXPECT_FLOAT_EQ(assets[2]->skeletonData()->AnimationDuration("idle"), 1.5f);
    EXPECT_EQ(assets[3]->file(), assetFolder() / "Audio/Sounds/pop.ogg");
    EXPECT_FALSE(assets[3]->text());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("not a PNG or JPEG"), std::string::npos);
    EXPECT_NE(errors[1].find("broken.json"), std::string::npos);
    // A file that failed to decode must not be kept as loaded.
    EXPECT_FALSE(loader().IsLoaded("Assets/images/broken.png", AssetKind::Image));
}

TEST_F(ResourceLoaderTest, PicturesAndSkeletonDataNamedInsidePrefabsComeFromTheAssetFolders) {
    engine::Texture picture(4, 2, engine::Color::white());
    const auto png = picture.EncodeToPNG();
    WriteAsset("images/door.png", std::string(png.begin(), png.end()));
    WriteAsset("Entityprefab/bao.json", R"({"animations": [{"name": "idle", "duration": 2}]})");

    // Neither this nor the skeleton lookup goes through a callback, so the result is there at once
    // with no Step.
    auto sprite = engine::Sprite::Load("Assets/images/door.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 4);
    // Asking again for the same path gives the same sprite, not a second one built from the file.
    EXPECT_EQ(engine::Sprite::Load("Assets/images/door.png"), sprite);
    auto data = engine::SkeletonDataCache::Get("Assets/Entityprefab/bao.json");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->AnimationDuration("idle"), 2);

    // A path with '..' gives no sprite, and the reason goes to the log because this call has no
    // failure callback.
    EXPECT_FALSE(engine::Sprite::Load("Assets/../door.png"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "leaves the asset folders"));
}

TEST_F(ResourceLoaderTest, InitResourcesCountsTheAssetFilesOnALaterFrame) {
    WriteAsset("a.txt", "a");
    // The files sit at different depths and have different extensions, so the count of 3 needs a
    // search through subfolders that isn't limited to one type.
    WriteAsset("Game/Res/UI/Startui.prefab", "{}");
    WriteAsset("Game/Res/Audio/Sounds/x.ogg", "x");
    bool complete = false;
    loader().InitResources([&] { complete = true; });
    // Still false right after the call: completion is reported during the next Step, as it is for
    // loads.
    EXPECT_FALSE(complete);
    engine().Step();
    EXPECT_TRUE(complete);
    EXPECT_EQ(loader().assetCount(), 3);
}

}  // namespace
