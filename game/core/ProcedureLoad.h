#pragma once
// Takes stock of the assets, then loads the data tables and the dictionary,
// and moves on to the logo once every one of them has arrived. One that
// fails keeps the game here, with the failure in the log.
#include <any>
#include <map>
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

    void OnEnter(framework::ProcedureManager& owner) override;
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(framework::ProcedureManager& owner, bool isShutdown) override;

    const std::map<std::string, bool>& loadedFlags() const { return m_LoadedFlag; }
    bool initResourcesComplete() const { return m_InitResourcesComplete; }

private:
    void Subscribe();
    void OnInitResourcesComplete();
    void PreloadResources();
    bool IsMine(const std::any& userData) const;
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
    std::vector<framework::SubscriptionToken> subscriptions_;
};

}  // namespace Game
