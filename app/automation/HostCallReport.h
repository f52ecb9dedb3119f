#pragma once
// The `events` answer of the automation protocol: the calls the game made
// into the native host (analytics events among them) since the last call.
#include <nlohmann/json.hpp>

namespace automation {

class HostCallReport {
public:
    // [{"t":..,"call":..,"key":..,"token":..,"args":[..],"sent":..}], oldest
    // first; empty while the game has no native bridge.
    nlohmann::json Take();

private:
    size_t next_ = 0;
};

}  // namespace automation
