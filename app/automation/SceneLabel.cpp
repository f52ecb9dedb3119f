/*
 * Names a frame by the first thing found in a fixed order: the "loading" group of forms, the
 * drawing form, the shown scene entity, then the running procedure. The order matters, since a
 * curtain or the drawing form may lie over a scene entity that is still shown.
 */
#include "app/automation/SceneLabel.h"

#include <cctype>
#include <string_view>

#include "app/automation/GameQueries.h"
#include "framework/Framework.h"
#include "framework/entity/Entity.h"
#include "game/core/GameApp.h"

namespace automation {

namespace {
constexpr std::string_view kProcedurePrefix = "Procedure";

// "ProcedureLogo" becomes "logo"; an empty name or the bare prefix becomes "launch", so the label
// is never empty.
std::string ProcedureLabel(std::string name) {
    if (std::string_view(name).starts_with(kProcedurePrefix)) name.erase(0, kProcedurePrefix.size());
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name.empty() ? std::string("launch") : name;
}
}  // namespace

std::string SceneLabel(Game::GameApp& app) {
    framework::Framework& fw = app.framework();
    const auto forms = GameQueries::VisibleForms(fw);
    // A "loading" group that is listed but holds no visible form is no curtain.
    if (auto loading = forms.find("loading"); loading != forms.end() && !loading->second.empty()) return "curtain";
    if (GameQueries::IsFormVisible(fw, "Drawui")) return "tracing";
    if (framework::Entity* scene = GameQueries::ShownSceneEntity(fw)) return GameQueries::ShortAssetName(scene->assetName());
    return ProcedureLabel(fw.procedures().currentName());
}

}  // namespace automation
