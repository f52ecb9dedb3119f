/*
 * Queues requests with the number of the frame they were made in and completes them from Update in
 * a later frame, so no callback runs inside the call that asked for it. Update finishes the
 * initialisations first, then the due loads by priority. Each load goes through Read, which
 * answers from the cache or resolves the path and reads the file.
 */
#include "framework/resource/ResourceLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/resource/AssetReader.h"

namespace framework {

void ResourceLoader::LoadAsset(std::string assetPath, AssetKind kind, LoadAssetCallbacks callbacks, std::any userData,
                               int priority) {
    requests_.push_back(
        {std::move(assetPath), kind, std::move(callbacks), std::move(userData), priority, engine::Time::frameCount()});
}

void ResourceLoader::InitResources(std::function<void()> onComplete) {
    initCallbacks_.emplace_back(std::move(onComplete), engine::Time::frameCount());
}

bool ResourceLoader::IsLoaded(const std::string& assetPath, AssetKind kind) const {
    return cache_.count({assetPath, kind}) > 0;
}

void ResourceLoader::Update() {
    CompleteInit();
    // The due requests have left the queue before any callback runs, so a callback may call
    // LoadAsset without disturbing this loop; its request waits for a later frame.
    for (const Request& r : TakeDueRequests()) Complete(r);
}

void ResourceLoader::CompleteInit() {
    const int64_t now = engine::Time::frameCount();
    // Moves the due entries to the front in the order they were made: one from frame 10 is not due
    // in frame 10 but is in frame 11.
    auto due = std::stable_partition(initCallbacks_.begin(), initCallbacks_.end(),
                                     [&](const auto& c) { return c.second < now; });
    std::vector<std::function<void()>> callbacks;
    for (auto it = initCallbacks_.begin(); it != due; ++it) callbacks.push_back(std::move(it->first));
    initCallbacks_.erase(initCallbacks_.begin(), due);
    if (callbacks.empty()) return;
    // Counted once for the whole batch, and before the callbacks so that they find the count up to
    // date.
    assetCount_ = roots_.CountFiles();
    for (auto& cb : callbacks)
        if (cb) cb();
}

std::vector<ResourceLoader::Request> ResourceLoader::TakeDueRequests() {
    const int64_t now = engine::Time::frameCount();
    auto notDue =
        std::stable_partition(requests_.begin(), requests_.end(), [&](const Request& r) { return r.frame < now; });
    std::vector<Request> due(std::make_move_iterator(requests_.begin()), std::make_move_iterator(notDue));
    requests_.erase(requests_.begin(), notDue);
    // Higher priority goes first and equal ones keep their order: 0, 5, 0 becomes 5, 0, 0 with the
    // zeros as asked.
    std::stable_sort(due.begin(), due.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    return due;
}

void ResourceLoader::Complete(const Request& r) {
    std::string error;
    std::shared_ptr<Asset> asset = Read(r, error);
    if (!asset) {
        engine::Log::Warning("Can not load {} '{}': {}.", AssetKindName(r.kind), r.path, error);
        if (r.callbacks.failure) r.callbacks.failure(r.path, error, r.userData);
        return;
    }
    // The local shared pointer keeps the asset alive during the call; a callback that needs it
    // longer has to take what it needs from it.
    if (r.callbacks.success) r.callbacks.success(r.path, *asset, r.userData);
}

std::shared_ptr<Asset> ResourceLoader::Read(const Request& r, std::string& error) {
    // The kind is part of the key, so one path loaded as text and as a picture has two entries.
    const auto key = std::make_pair(r.path, r.kind);
    if (auto it = cache_.find(key); it != cache_.end()) {
        if (r.kind != AssetKind::Prefab || it->second->prefab()) return it->second;
        cache_.erase(it);  // the template was destroyed; read it again
    }
    auto resolved = roots_.Resolve(r.path);
    if (resolved.file.empty()) {
        error = std::move(resolved.error);
        return nullptr;
    }
    auto read = ReadAsset(r.kind, r.path, resolved.file);
    if (!read.asset) {
        error = std::move(read.error);
        return nullptr;
    }
    // Only successes are stored, so a failed path is tried afresh on the next request.
    cache_[key] = read.asset;
    return read.asset;
}

}  // namespace framework
