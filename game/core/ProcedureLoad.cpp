/*
 * Runs the start-up loads as a tally: PreloadResources enters a flag per load, the event handlers
 * mark each one as loaded or failed, and OnUpdate moves on once none is open. The handlers are
 * subscribed before the first request and dropped on leaving. In the editor's resource mode
 * InitResources is skipped, and the procedure goes to the logo without waiting for the answers.
 */
#include "game/core/ProcedureLoad.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/base/BaseSettings.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/localization/LocalizationEvents.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/DataTableExtension.h"
#include "game/core/GameEntry.h"
#include "game/core/LocalizationExtension.h"
#include "game/core/ProcedureLogo.h"
#include "game/ui/DamagedFilesScreen.h"

namespace Game {

const std::vector<std::string> ProcedureLoad::DataTableNames{"Scenes", "Sounds", "PlotSounds"};

void ProcedureLoad::OnEnter(framework::ProcedureManager& owner) {
    m_InitResourcesComplete = false;
    Subscribe();
    if (GameEntry::Base()->editorResourceMode()) {
        m_LoadedFlag.clear();
        m_InitResourcesComplete = true;
        PreloadResources();
        owner.ChangeState<ProcedureLogo>();
        return;
    }
    GameEntry::Resource()->InitResources([this] { OnInitResourcesComplete(); });
}

void ProcedureLoad::OnInitResourcesComplete() {
    m_InitResourcesComplete = true;
    engine::Log::Info("Asset count: {}", GameEntry::Resource()->assetCount());
    engine::Log::Info("Init resources complete.");
    // The tally starts empty, so answers from an earlier pass do not count for this one.
    m_LoadedFlag.clear();
    failed_.clear();
    PreloadResources();
}

void ProcedureLoad::PreloadResources() {
    for (const std::string& name : DataTableNames) {
        // The flag is entered before the load is asked for, so an answer that came during the call
        // would not be overwritten. The name "Scenes" gives "DataTable.Scenes", which has to match
        // kRequiredFlag.
        m_LoadedFlag[fmt::format("DataTable.{}", name)] = false;
        DataTableExtension::LoadDataTable(*GameEntry::DataTable(), name, this);
    }
    m_LoadedFlag[fmt::format("Dictionary.{}", kDictionaryName)] = false;
    LocalizationExtension::LoadDictionary(*GameEntry::Localization(), kDictionaryName, false, this);
}

void ProcedureLoad::OnUpdate(framework::ProcedureManager& owner, float, float) {
    // An empty tally would count as fully answered; m_InitResourcesComplete holds the check back
    // until the flags have been entered.
    if (m_InitResourcesComplete && !damaged_ && AllAnswered()) MoveOn(owner);
}

// A failed load keeps its flag at false and is looked up in failed_ instead: if Sounds fails,
// "DataTable.Sounds" stays false but counts as answered.
bool ProcedureLoad::AllAnswered() const {
    return std::all_of(m_LoadedFlag.begin(), m_LoadedFlag.end(),
                       [this](const auto& flag) { return flag.second || failed_.count(flag.first) > 0; });
}

void ProcedureLoad::MoveOn(framework::ProcedureManager& owner) {
    if (failed_.count(kRequiredFlag) > 0) {
        engine::Log::Error("ProcedureLoad: the game can not run without its Scenes table; its files are damaged.");
        // Stops OnUpdate from coming here again, which would log the error and show the screen
        // every frame.
        damaged_ = true;
        DamagedFilesScreen::Show();
        return;
    }
    for (const std::string& flag : failed_)
        engine::Log::Warning("ProcedureLoad: '{}' could not be loaded; the game goes on without it.", flag);
    owner.ChangeState<ProcedureLogo>();
}

void ProcedureLoad::OnLeave(framework::ProcedureManager&, bool) {
    for (framework::SubscriptionToken token : subscriptions_) GameEntry::Event()->Unsubscribe(token);
    subscriptions_.clear();
}

// Tells this procedure's loads by the pointer passed as user data. any_cast yields null unless the
// stored type is exactly ProcedureLoad*, so events with other user data are ignored.
bool ProcedureLoad::IsMine(const std::any& userData) const {
    const ProcedureLoad* const* owner = std::any_cast<ProcedureLoad*>(&userData);
    return owner && *owner == this;
}

void ProcedureLoad::Subscribe() {
    Listen<framework::LoadDataTableSuccessEventArgs>([this](const framework::LoadDataTableSuccessEventArgs& e) {
        m_LoadedFlag[fmt::format("DataTable.{}", e.dataTableName)] = true;
        engine::Log::Info("Load data table '{}' OK.", e.dataTableName);
    });
    Listen<framework::LoadDataTableFailureEventArgs>([this](const framework::LoadDataTableFailureEventArgs& e) {
        failed_.insert(fmt::format("DataTable.{}", e.dataTableName));
        engine::Log::Error("Can not load data table '{}' from '{}' with error message '{}'.", e.dataTableName,
                           e.dataTableAssetName, e.errorMessage);
    });
    Listen<framework::LoadDictionarySuccessEventArgs>([this](const framework::LoadDictionarySuccessEventArgs& e) {
        m_LoadedFlag[fmt::format("Dictionary.{}", e.dictionaryName)] = true;
        engine::Log::Info("Load dictionary '{}' OK.", e.dictionaryName);
    });
    Listen<framework::LoadDictionaryFailureEventArgs>([this](const framework::LoadDictionaryFailureEventArgs& e) {
        failed_.insert(fmt::format("Dictionary.{}", e.dictionaryName));
        engine::Log::Error("Can not load dictionary '{}' from '{}' with error message '{}'.", e.dictionaryName,
                           e.dictionaryAssetName, e.errorMessage);
    });
}

}  // namespace Game
