#include "game/ui/PlotLines.h"

#include <fmt/format.h>

#include <charconv>
#include <memory>

#include "engine/core/Log.h"
#include "framework/base/ReadWholeFile.h"
#include "framework/datatable/DataTable.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"

namespace Game {
namespace {

using Table = framework::DataTable<PlotLine>;

// The table of the asset folders in use, or null with the reason logged. It
// is read again only when the folders lead to another file (a new run, a test's
// own folder), so a missing or damaged table is reported once.
const Table* CurrentTable() {
    static std::string readFrom;
    static std::unique_ptr<Table> table;
    framework::ResourceLoader* resources = GameEntry::Resource();
    if (!resources) return nullptr;
    const std::string path = AssetUtility::GetDataTableAsset(PlotLines::kTableName, false);
    const auto found = resources->roots().Resolve(path);
    const std::string from = found.file.empty() ? found.error : found.file.string();
    if (from == readFrom) return table.get();
    readFrom = from;
    table.reset();
    std::string text;
    if (found.file.empty() || !framework::ReadWholeFile(found.file, text)) {
        engine::Log::Warning("Captions: the spoken lines '{}' can not be read: {}", path, found.error);
        return nullptr;
    }
    auto read = std::make_unique<Table>(std::string(PlotLines::kTableName));
    std::string error;
    if (!read->ParseText(text, error)) {
        engine::Log::Warning("Captions: the spoken lines '{}' are damaged: {}", path, error);
        return nullptr;
    }
    table = std::move(read);
    return table.get();
}

}  // namespace

bool PlotLine::ParseDataRow(framework::DataRowFields& f) {
    // Field 0 is left empty in the files, as in every table of the game.
    std::string seconds;
    if (!(f.Require(6) && f.ReadInt(1, Id) && f.ReadText(2, Speaker) && f.ReadText(3, seconds) &&
          f.ReadText(4, Zh) && f.ReadText(5, En)))
        return false;
    const char* end = seconds.data() + seconds.size();
    if (std::from_chars(seconds.data(), end, Seconds).ptr != end || Seconds <= 0) {
        f.Fail(fmt::format("line {}: the time '{}' is not a number of seconds", f.line(), seconds));
        return false;
    }
    return true;
}

const PlotLine* PlotLines::Find(int id) {
    const Table* table = CurrentTable();
    const PlotLine* line = table ? table->GetDataRow(id) : nullptr;
    if (table && !line) engine::Log::Warning("Captions: plot sound {} has no written line", id);
    return line;
}

}  // namespace Game
