#pragma once
// The words of every spoken line, as written in the PlotLines table: who says
// it, the time its scene gives it, and the text in Chinese and in English. The
// build speaks the voices from the same table, so a caption always says what
// the voice says.
#include <string>
#include <string_view>

#include "framework/datatable/DataRowFields.h"

namespace Game {

struct PlotLine {
    int Id = 0;  // the PlotSounds id the line is played by
    std::string Speaker;
    float Seconds = 0;  // the time its scene gives it
    std::string Zh;
    std::string En;

    bool ParseDataRow(framework::DataRowFields& fields);
    // The words in AssetUtility's language code ("zh" or "en").
    const std::string& Text(std::string_view lang) const { return lang == "zh" ? Zh : En; }
};

class PlotLines {
public:
    static constexpr std::string_view kTableName = "PlotLines";

    // The line of plot sound `id`, or null (with a warning) when none is written.
    // The table is read from the asset folders when a line is first asked for.
    static const PlotLine* Find(int id);
};

}  // namespace Game
