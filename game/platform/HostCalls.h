#pragma once
// Every call the game makes (or, without a host activity, would make) into
// the native host, with the time it was made: analytics events, the exit
// confirmation, gallery scans. Tests and the automation protocol read it back.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/RecordLog.h"

namespace Game {

struct HostCall {
    double time = 0;                // game time
    std::string call;               // host method: "AdjustEvent", "showExitConfirm", "ScanFile"
    std::string key;                // the event constant's name, or the scanned file
    std::string token;              // the event token; empty for the other calls
    std::vector<std::string> args;  // the texts the host method is handed
    bool sent = false;              // a host activity took it; false: kept on this machine only
};

// {"t":..,"call":..,"key":..,"token":..,"args":[..],"sent":..}
nlohmann::json ToJson(const HostCall& call);

class HostCalls {
public:
    void Record(HostCall call);
    // Calls since the start, numbered from 0; the oldest are dropped past a few thousand.
    std::vector<HostCall> Since(size_t index) const;
    size_t count() const { return calls_.count(); }

private:
    engine::RecordLog<HostCall> calls_;
};

}  // namespace Game
