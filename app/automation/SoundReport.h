#pragma once
// The `sounds` answer of the automation protocol: the sounds the game asked
// for by id since the last call, with their table and id.
#include <nlohmann/json.hpp>

namespace automation {

class SoundReport {
public:
    // Starts after the plays already logged (an earlier run's, in tests).
    SoundReport();
    // [{"t":..,"group":..,"table":..,"id":..,"path":..,"loop":..}], oldest first.
    nlohmann::json Take();

private:
    size_t next_;
};

}  // namespace automation
