/*
 * Collects the logic and render times of frames by scene and sums them up as median, 99th
 * percentile and maximum. Add only stores seconds, keeping scenes in the order they first appear;
 * Scenes sorts copies and converts them to milliseconds on each call, and Table prints its result.
 */
#include "engine/render/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The value below which `share` of the samples lie (nearest rank).
double Percentile(std::vector<double> sorted, double share) {
    // Of 10 samples, 0.5 gives rank 5 and 0.99 gives rank 10, the largest. The input must be
    // sorted and not empty.
    const size_t rank = size_t(std::ceil(share * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Takes a copy, so sorting does not disturb the stored frame order. back() needs a sample, which
// holds because Add creates a scene together with its first one.
FrameTimes::Spread SpreadOf(std::vector<double> seconds) {
    for (double& s : seconds) s *= 1000;
    std::sort(seconds.begin(), seconds.end());
    return {Percentile(seconds, 0.5), Percentile(seconds, 0.99), seconds.back()};
}
}  // namespace

void FrameTimes::Add(const std::string& scene, double logicSeconds, double renderSeconds) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Samples& s) { return s.name == scene; });
    if (it == scenes_.end()) it = scenes_.insert(scenes_.end(), Samples{scene, {}, {}});
    // Negative times count as zero. Both lists grow together, so one index means the same frame in
    // each.
    it->logic.push_back(std::max(0.0, logicSeconds));
    it->render.push_back(std::max(0.0, renderSeconds));
}

std::vector<FrameTimes::Scene> FrameTimes::Scenes() const {
    std::vector<Scene> out;
    for (const Samples& s : scenes_) {
        std::vector<double> work(s.logic.size());
        // Summed frame by frame because percentiles do not add up: logic 1, 9 with render 9, 1 has
        // maxima of 9 and 9, yet the work is 10 in both frames.
        for (size_t i = 0; i < work.size(); ++i) work[i] = s.logic[i] + s.render[i];
        out.push_back({s.name, int(work.size()), SpreadOf(work), SpreadOf(s.logic), SpreadOf(s.render)});
    }
    return out;
}

std::string FrameTimes::Table() const {
    std::string table = fmt::format("{:<24} {:>7}  {:>23}  {:>23}  {:>23}\n", "scene", "frames",
                                    "work P50/P99/max ms", "logic P50/P99/max", "render P50/P99/max");
    // Three numbers of 7 and two slashes make 23 characters, the width of the table's columns.
    auto cell = [](const Spread& s) { return fmt::format("{:7.2f}/{:7.2f}/{:7.2f}", s.p50, s.p99, s.max); };
    for (const Scene& s : Scenes())
        table += fmt::format("{:<24} {:>7}  {:>23}  {:>23}  {:>23}\n", s.name, s.frames, cell(s.work), cell(s.logic),
                             cell(s.render));
    return table;
}

}  // namespace engine
