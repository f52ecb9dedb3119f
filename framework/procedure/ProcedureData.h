#pragma once
// Values that procedures hand to one another (the scene id a scene procedure
// is to run, for one), kept by key with their type.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"

namespace framework {

using ProcedureValue = std::variant<int, float, bool, std::string>;

class ProcedureData {
public:
    template <class T>
    void Set(std::string key, T value) {
        values_[std::move(key)] = ProcedureValue(std::in_place_type<T>, std::move(value));
    }
    // The value under `key`; `fallback` (and a warning) when it is missing or of another type.
    template <class T>
    T Get(std::string_view key, T fallback = {}) const {
        auto it = values_.find(key);
        if (it == values_.end()) {
            engine::Log::Warning("Procedure data '{}' is not set.", key);
            return fallback;
        }
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        engine::Log::Warning("Procedure data '{}' holds another type.", key);
        return fallback;
    }
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    bool Remove(std::string_view key);

private:
    std::map<std::string, ProcedureValue, std::less<>> values_;
};

}  // namespace framework
