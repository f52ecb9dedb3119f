#pragma once
// Takes stock of the assets, then loads the data tables and the dictionary,
// and moves on to the logo once every one of them has answered. The game
// plays on without sounds, voices or texts that failed (each failure is in
// the log), but not without its Scenes table: then it stays here and says on
// a plain screen that its files are damaged.
#include <any>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/event/EventBus.h"
#include "game/core/GameEntry.h"
#include "game/core/MyProcedureBase.h"

namespace Game {

class ProcedureLoad : public MyProcedureBase {
public:
    static const std::vector<std::string> DataTableNames;
    static constexpr const char* kDictionaryName = "Default";
    // The one load the game can not run without.
    static constexpr const char* kRequiredFlag = "DataTable.Scenes";

    void OnEnter(framework::ProcedureManager& owner) override;
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(framework::ProcedureManager& owner, bool isShutdown) override;

    const std::map<std::string, bool>& loadedFlags() const { return m_LoadedFlag; }
    bool initResourcesComplete() const { return m_InitResourcesComplete; }
    const std::set<std::string>& failedLoads() const { return failed_; }

private:
    void Subscribe();
    void OnInitResourcesComplete();
    void PreloadResources();
    bool IsMine(const std::any& userData) const;
    bool AllAnswered() const;
    void MoveOn(framework::ProcedureManager& owner);
    // Subscribes `handler` to the loads this procedure asked for.
    template <class EventArgs, class Handler>
    void Listen(Handler handler) {
        subscriptions_.push_back(GameEntry::Event()->Subscribe<EventArgs>(
            [this, handler](const void*, const EventArgs& e) {
                if (IsMine(e.userData)) handler(e);
            }));
    }

    std::map<std::string, bool> m_LoadedFlag;
    bool m_InitResourcesComplete = false;
    std::set<std::string> failed_;
    bool damaged_ = false;
    std::vector<framework::SubscriptionToken> subscriptions_;
};

}  // namespace Game
