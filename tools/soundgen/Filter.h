#pragma once
// A resonant state-variable filter whose cutoff may glide over a sound
// (a "wah" on a sweep, a muffled thump, a bright sparkle).
#include <nlohmann/json.hpp>

namespace soundgen {

enum class FilterMode { Lowpass, Highpass, Bandpass };

struct FilterSpec {
    bool enabled = false;
    FilterMode mode = FilterMode::Lowpass;
    double cutoff = 1000;    // Hz at the start
    double toCutoff = 1000;  // Hz at the end of the sound
    double q = 0.707;

    // `j` is absent (no filter) or {"type", "cutoff", "toCutoff", "q"}.
    static FilterSpec FromJson(const nlohmann::json& j);
    // Cutoff at `progress` (0..1) through the sound, gliding on a musical scale.
    double CutoffAt(double progress) const;
};

class Filter {
public:
    Filter(FilterMode mode, int sampleRate) : mode_(mode), sampleRate_(sampleRate) {}
    float Process(float x, double cutoffHz, double q);

private:
    FilterMode mode_;
    int sampleRate_;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace soundgen
