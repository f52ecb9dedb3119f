// The spoken lines as the game ships them: every PlotSounds row has its words
// in Chinese characters and in English and a speaker, and the file the build
// spoke for it in each language is levelled speech of about the right length
// that fits the time its scene gives it.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/OggInfo.h"
#include "game/core/DRPlotSounds.h"
#include "game/ui/PlotLines.h"
#include "tests/game/data/GameData.h"

namespace {

const std::set<std::string> kSpeakers{"xueqiao", "bao", "yang", "xiong"};

// Code points of a UTF-8 text, for telling Chinese characters from Latin letters.
std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool IsHanzi(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool IsLatin(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HanziCount(const std::string& text) {
    const std::u32string cps = CodePoints(text);
    return static_cast<int>(std::count_if(cps.begin(), cps.end(), IsHanzi));
}

int WordCount(const std::string& text) {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        const bool letter = IsLatin(static_cast<unsigned char>(c));
        words += letter && !inWord;
        inWord = letter;
    }
    return words;
}

struct Loudness {
    double rmsDb = -200;
    double peak = 0;
    double clippedShare = 0;  // samples at full scale
};

Loudness Measure(const std::string& file) {
    OggVorbis_File ogg;
    Loudness out;
    if (ov_fopen(file.c_str(), &ogg) != 0) return out;
    double sumSquares = 0;
    long long samples = 0, clipped = 0;
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&ogg, &pcm, 4096, &section)) > 0;)
        for (long i = 0; i < n; ++i) {
            const double s = std::fabs(pcm[0][i]);
            sumSquares += s * s;
            out.peak = std::max(out.peak, s);
            clipped += s >= 0.999;
            ++samples;
        }
    ov_clear(&ogg);
    if (samples == 0) return out;
    out.rmsDb = 10 * std::log10(std::max(sumSquares / samples, 1e-20));
    out.clippedShare = double(clipped) / samples;
    return out;
}

class PlotLinesTest : public ::testing::Test {
protected:
    std::unique_ptr<framework::DataTable<Game::DRPlotSounds>> plotSounds =
        game_test::LoadGameTable<Game::DRPlotSounds>("PlotSounds");
    std::unique_ptr<framework::DataTable<Game::PlotLine>> lines =
        game_test::LoadGameTable<Game::PlotLine>(std::string(Game::PlotLines::kTableName));
};

TEST_F(PlotLinesTest, EveryPlotSoundHasASpeakerAndItsWordsInChineseCharactersAndInEnglish) {
    for (const Game::DRPlotSounds& row : plotSounds->GetAllDataRows()) {
        SCOPED_TRACE("plot sound " + std::to_string(row.Id));
        const Game::PlotLine* line = lines->GetDataRow(row.Id);
        ASSERT_NE(line, nullptr) << "no written line";
        EXPECT_TRUE(kSpeakers.count(line->Speaker)) << line->Speaker;
        const std::u32string zh = CodePoints(line->Zh), en = CodePoints(line->En);
        EXPECT_GT(HanziCount(line->Zh), 0) << line->Zh;
        EXPECT_TRUE(std::none_of(zh.begin(), zh.end(), IsLatin)) << "pinyin or English in " << line->Zh;
        EXPECT_GT(WordCount(line->En), 0) << line->En;
        EXPECT_TRUE(std::none_of(en.begin(), en.end(), IsHanzi)) << line->En;
    }
    for (const Game::PlotLine& line : lines->GetAllDataRows())
        EXPECT_TRUE(plotSounds->HasDataRow(line.Id)) << "line " << line.Id << " is played by no PlotSounds row";
}

TEST_F(PlotLinesTest, EverySpokenFileIsLevelledSpeechThatFitsItsScenesTime) {
    // The slowest speaker says about four syllables a second, the quickest about
    // eight after fitting; a file far off that is not this line, or is cut short.
    constexpr double kMinSecondsPerSyllable = 0.12, kMinSecondsPerWord = 0.15;
    for (const Game::DRPlotSounds& row : plotSounds->GetAllDataRows()) {
        const Game::PlotLine* line = lines->GetDataRow(row.Id);
        if (!line) continue;  // reported above
        const std::vector<std::string> paths = game_test::PlotSoundAssetPaths(row);
        const double shortest[] = {HanziCount(line->Zh) * kMinSecondsPerSyllable, WordCount(line->En) * kMinSecondsPerWord};
        for (size_t lang = 0; lang < paths.size(); ++lang) {
            SCOPED_TRACE(paths[lang]);
            const auto found = game_test::GameAssetRoots().Resolve(paths[lang]);
            ASSERT_FALSE(found.file.empty()) << found.error;
            std::string error;
            const auto info = engine::ReadOggInfo(found.file.string(), error);
            ASSERT_TRUE(info) << error;
            EXPECT_LE(info->seconds, line->Seconds + 0.01) << "overruns the scene's " << line->Seconds << " s";
            EXPECT_GE(info->seconds, shortest[lang]) << "too short for its words";
            const Loudness loud = Measure(found.file.string());
            EXPECT_NEAR(loud.rmsDb, -19, 3) << "not at the common loudness";
            EXPECT_LT(loud.clippedShare, 0.001) << "clipped";
        }
    }
}

}  // namespace
