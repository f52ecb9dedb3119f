#pragma once
// What the core tests record: named events with the game time and frame at
// which they happened, so a test compares a whole table at once.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace coretest {

struct Event {
    std::string what;
    double time;      // scaled
    double realTime;  // unscaled
    int64_t frame;
};

class EventLog {
public:
    void Add(std::string what) { events_.push_back({std::move(what), engine::Time::time(), engine::Time::unscaledTime(), engine::Time::frameCount()}); }
    void Clear() { events_.clear(); }
    const std::vector<Event>& events() const { return events_; }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : events_) out.push_back(e.what);
        return out;
    }
    // The events of one frame, in order.
    std::vector<std::string> NamesInFrame(int64_t frame) const {
        std::vector<std::string> out;
        for (auto& e : events_)
            if (e.frame == frame) out.push_back(e.what);
        return out;
    }
    // The scaled time of the first event named `what`, or -1.
    double TimeOf(const std::string& what) const {
        for (auto& e : events_)
            if (e.what == what) return e.time;
        return -1;
    }
    double RealTimeOf(const std::string& what) const {
        for (auto& e : events_)
            if (e.what == what) return e.realTime;
        return -1;
    }
    int Count(const std::string& what, int64_t frame) const {
        int n = 0;
        for (auto& e : events_) n += e.what == what && e.frame == frame;
        return n;
    }

private:
    std::vector<Event> events_;
};

// The time of the first frame at or after `t` when every frame lasts `frame` seconds.
inline double OnFrameGrid(double t, double frame) { return std::ceil(t / frame - 1e-6) * frame; }

// The frame lengths every timed test runs at, so a result cannot hang on one rate by accident.
inline const std::vector<double> kFrameLengths = {1.0 / 60, 0.1, 1.0};

}  // namespace coretest
