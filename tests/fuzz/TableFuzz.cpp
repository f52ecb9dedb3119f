// The data tables: each of the game's row kinds reads any text whole, in
// part or not at all, and never keeps two rows of one id.
#include <cstdlib>
#include <set>

#include "framework/datatable/DataTable.h"
#include "game/core/DRPlotSounds.h"
#include "game/core/DRScenes.h"
#include "game/core/DRSounds.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

template <class Row>
void ReadAsTable(const std::string& text) {
    framework::DataTable<Row> whole("Fuzz");
    std::string error;
    if (!whole.ParseText(text, error) && error.empty()) std::abort();
    framework::DataTable<Row> good("Fuzz");
    good.ParseGoodRows(text);
    std::set<int> ids;
    for (const Row& row : good.GetAllDataRows())
        if (!ids.insert(row.Id).second || good.GetDataRow(row.Id) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    ReadAsTable<Game::DRScenes>(text);
    ReadAsTable<Game::DRSounds>(text);
    ReadAsTable<Game::DRPlotSounds>(text);
    return 0;
}
