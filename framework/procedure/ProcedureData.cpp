/*
 * Erases a value by key and reports whether there was one.
 */
#include "framework/procedure/ProcedureData.h"

namespace framework {

bool ProcedureData::Remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace framework
