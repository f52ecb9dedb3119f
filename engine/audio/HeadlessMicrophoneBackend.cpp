/*
 * Delivers samples by the clock. Open marks the start and zeroes the count; Read hands over
 * whatever has fallen due since, from the queue or as zeros.
 */
#include "engine/audio/HeadlessMicrophoneBackend.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

bool HeadlessMicrophoneBackend::Open(const std::string& device, int frequency, std::string&) {
    open_ = true;
    frequency_ = frequency;
    openedAt_ = Time::unscaledTime();
    delivered_ = 0;
    return true;
}

void HeadlessMicrophoneBackend::Close() {
    // Only closing a running recording empties the queue, so sound fed between recordings survives
    // a second Close.
    if (open_) queue_.clear();
    open_ = false;
}

void HeadlessMicrophoneBackend::Read(std::vector<float>& out) {
    if (!open_) return;
    // Counting from the opening keeps rounding from piling up over many reads; the small addition
    // saves a sample when the product lands just under a whole number.
    const auto due = (long long)(std::floor((Time::unscaledTime() - openedAt_) * frequency_ + 1e-6));
    for (; delivered_ < due; ++delivered_) {
        if (queue_.empty()) {
            out.push_back(0.0f);
            continue;
        }
        out.push_back(queue_.front());
        queue_.pop_front();
    }
}

void HeadlessMicrophoneBackend::FeedSamples(const std::vector<float>& samples) {
    queue_.insert(queue_.end(), samples.begin(), samples.end());
}

void HeadlessMicrophoneBackend::FeedLevel(float level, double seconds) {
    const auto count = size_t(std::llround(seconds * frequency_));
    for (size_t i = 0; i < count; ++i) queue_.push_back(i % 2 == 0 ? level : -level);
}

}  // namespace engine
