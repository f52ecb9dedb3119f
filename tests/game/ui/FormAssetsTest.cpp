// The opening screens' own assets: every prefab reads, every picture and rig
// it names is there and readable, and every text written in them has its
// words in both dictionaries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "framework/Framework.h"
#include "framework/base/ReadWholeFile.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/TempFolder.h"

namespace {

using nlohmann::json;

// Paths are relative to Game/Res. Both prefab tests walk this list, so a prefab missing from it is
// not checked by either.
const std::vector<std::string> kPrefabs = {
    "UI/Logoui.prefab",     "UI/Startui.prefab",     "UI/Loadui.prefab",        "UI/Storyui.prefab",
    "UI/Restui.prefab",     "UI/ParentSetui.prefab", "UI/changestoryui.prefab", "UI/Mainui.prefab",
    "UI/Gameui.prefab",     "UI/Painui.prefab",      "UI/Theaterui.prefab",     "UI/Nonameui.prefab",
    "UI/quitgameui.prefab", "UI/StoryGameWinui.prefab", "Entityprefab/ui_xueqiao.prefab", "Entityprefab/ui_bao.prefab",
    "Entityprefab/ui_yang.prefab", "Entityprefab/ui_xiong.prefab"};

// Goes straight to the source folder on disk, without the framework's resource roots.
std::filesystem::path FileOf(const std::string& relative) {
    return std::filesystem::path(STORY_SOURCE_ASSETS) / "Game/Res" / relative;
}

// EXPECT is used because ASSERT cannot return from a function that gives back a value. Text that
// is not JSON makes the parse throw, which fails the calling test.
json ReadJson(const std::string& relative) {
    std::string text;
    EXPECT_TRUE(framework::ReadWholeFile(FileOf(relative), text)) << relative;
    return json::parse(text);
}

// Calls `visit` with every component of every object of a prefab tree.
void ForEachComponent(const json& object, const std::function<void(const json&)>& visit) {
    // An object's own components come before its children's. A missing "components" or "children"
    // counts as an empty list, so leaves need neither.
    for (const json& c : object.value("components", json::array())) visit(c);
    for (const json& child : object.value("children", json::array())) ForEachComponent(child, visit);
}

// Each entry is an array with the key at index 1 and the words at index 2. A key that is already
// in the set makes the insert report false, so a repeated key fails here instead of vanishing into
// the set, and so do empty words.
std::set<std::string> DictionaryKeys(const std::string& language) {
    std::set<std::string> keys;
    for (const json& entry : ReadJson("Localization/" + language + "/Dictionaries/Default.json")) {
        EXPECT_TRUE(keys.insert(entry[1].get<std::string>()).second) << "twice in " << language << ": " << entry[1];
        EXPECT_FALSE(entry[2].get<std::string>().empty()) << entry[1];
    }
    return keys;
}

class FormAssetsTest : public ::testing::Test {
protected:
    // The body runs once the members below are built, so the framework is already there to be
    // given its root.
    FormAssetsTest() {
        engine::Log::SetConsole(false);
        fw_->resources().roots().Add(STORY_SOURCE_ASSETS);
    }
    // Declaration order matters: the framework is added to this engine while the members are being
    // initialised, so the engine must come first.
    engine::Engine engine_{std::make_unique<engine::HeadlessBackend>(1.0 / 60)};
    framework::Framework* fw_ = engine_.AddSystem<framework::Framework>();
    framework_test::LogCapture log_;
};

TEST_F(FormAssetsTest, EveryPrefabReadsAndEveryPictureAndRigItNamesLoads) {
    for (const std::string& prefab : kPrefabs) {
        std::string text, error;
        ASSERT_TRUE(framework::ReadWholeFile(FileOf(prefab), text));
        // The prefab is first built as objects in the world. Its raw JSON is then parsed
        // separately to find the assets it names, so a failed load is reported with the prefab and
        // the asset.
        EXPECT_NE(engine::PrefabReader::Read(engine_.world(), text, prefab, error), nullptr) << error;
        ForEachComponent(json::parse(text), [&](const json& c) {
            // A component without fields is read as an empty object and so names no assets.
            const json fields = c.value("fields", json::object());
            if (fields.contains("sprite"))
                EXPECT_TRUE(engine::Sprite::Load(fields["sprite"])) << prefab << ": " << fields["sprite"];
            if (fields.contains("skeletonDataAsset"))
                EXPECT_TRUE(engine::SkeletonDataCache::Get(fields["skeletonDataAsset"]))
                    << prefab << ": " << fields["skeletonDataAsset"];
        });
    }
    // Catches trouble that still gave a usable result: one warning logged during the loads is
    // enough to fail.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(FormAssetsTest, EveryTextWrittenInTheScreensIsInBothDictionaries) {
    const std::set<std::string> zh = DictionaryKeys("ChineseSimplified");
    const std::set<std::string> en = DictionaryKeys("English");
    // With both key sets equal, looking a text up in the Chinese set below answers for the English
    // one too.
    EXPECT_EQ(zh, en) << "both languages have the same texts";
    for (const std::string& prefab : kPrefabs)
        ForEachComponent(ReadJson(prefab), [&](const json& c) {
            // Both "type" here and "fields" below are read by plain index on constant JSON, which
            // needs the key to exist: components must have a type, and Text components must have
            // fields.
            if (c["type"] != "Text") return;
            const std::string written = c["fields"].value("text", "");
            if (written.empty()) return;  // lettering filled in at run time
            EXPECT_TRUE(zh.count(written)) << prefab << ": " << written;
        });
}

TEST_F(FormAssetsTest, AShapePictureThatIsNotJsonIsRefusedAndSaysSo) {
    framework_test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Game/Res");
    // The array is cut off after its opening bracket, so the file is found and read but cannot be
    // parsed.
    framework_test::WriteFile(folder.path() / "Game/Res/broken.json", "{\"shapes\": [");
    // The new root maps "Assets/Game/Res/broken.json" to Game/Res/broken.json inside the temporary
    // folder, which is why the folders above are made with those names.
    fw_->resources().roots().Add(folder.path());
    EXPECT_FALSE(engine::Sprite::Load("Assets/Game/Res/broken.json"));
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error, "Assets/Game/Res/broken.json: malformed JSON"));
}

}  // namespace
