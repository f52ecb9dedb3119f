/*
 * Keeps one map from asset path to shared skeleton data for the whole program, filled on first
 * request. Get returns the stored entry if there is one, else asks the loader for text, parses it
 * and stores the outcome, failures included. AddJson and Add fill entries without the loader.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {

struct CacheState {
    SkeletonDataCache::Loader loader;
    // Null entries remember paths that failed, so a missing asset logs once.
    std::map<std::string, std::shared_ptr<const SkeletonData>> entries;
};

// Built on first call, so the cache also works for code that runs during static initialization.
CacheState& State() {
    static CacheState state;
    return state;
}

// Reads one asset; null (with the error logged) when it is faulty.
std::shared_ptr<const SkeletonData> Read(const std::string& path, const std::string& jsonText) {
    std::string error;
    auto data = SkeletonData::FromJson(jsonText, path, error);
    if (!data) Log::Error("{}", error);
    return data;
}

}  // namespace

void SkeletonDataCache::SetLoader(Loader loader) {
    State().loader = std::move(loader);
    // Data already loaded stays, even if the new loader would give other text.
    std::erase_if(State().entries, [](const auto& e) { return e.second == nullptr; });
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const std::string& path) {
    auto& state = State();
    // A found entry may be null, in which case the loader is not asked again.
    if (auto it = state.entries.find(path); it != state.entries.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    if (!state.loader) {
        Log::Error("{}: no skeleton loader is set", path);
    } else if (auto text = state.loader(path)) {
        data = Read(path, *text);
    } else {
        Log::Error("{}: no such skeleton asset", path);
    }
    state.entries[path] = data;
    return data;
}

bool SkeletonDataCache::AddJson(const std::string& path, const std::string& jsonText) {
    auto data = Read(path, jsonText);
    // Faulty text leaves an earlier entry for the path as it was, whereas a failure in Get stores
    // null.
    if (!data) return false;
    Add(path, std::move(data));
    return true;
}

void SkeletonDataCache::Add(const std::string& path, std::shared_ptr<const SkeletonData> data) {
    State().entries[path] = std::move(data);
}

// Skeletons holding the data keep it alive; a later Get loads a separate object.
void SkeletonDataCache::Clear() { State().entries.clear(); }

}  // namespace engine
