/*
 * Reads a filter description from JSON and runs samples through it one at a time. The caller asks
 * the spec for a cutoff at each sample and passes it to the filter, which recomputes its
 * coefficients and keeps only two state values between calls. Samples must therefore arrive in
 * order, with one filter object per sound.
 */
#include "tools/soundgen/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {

namespace {

FilterMode ParseMode(const std::string& name) {
    if (name == "lowpass") return FilterMode::Lowpass;
    if (name == "highpass") return FilterMode::Highpass;
    if (name == "bandpass") return FilterMode::Bandpass;
    throw std::runtime_error("unknown filter type '" + name + "' (lowpass, highpass, bandpass)");
}

}  // namespace

FilterSpec FilterSpec::FromJson(const nlohmann::json& j) {
    FilterSpec f;
    if (!j.is_object()) return f;
    f.enabled = true;
    f.mode = ParseMode(j.value("type", std::string("lowpass")));
    f.cutoff = j.value("cutoff", f.cutoff);
    // Defaults to the cutoff just read, so a lone "cutoff" does not glide.
    f.toCutoff = j.value("toCutoff", f.cutoff);
    f.q = std::max(0.1, j.value("q", f.q));
    if (f.cutoff <= 0 || f.toCutoff <= 0) throw std::runtime_error("filter cutoff must be above 0 Hz");
    return f;
}

double FilterSpec::CutoffAt(double progress) const {
    // Equal steps of progress multiply the cutoff equally: 500 to 2000 Hz passes 1000 Hz halfway.
    return cutoff * std::pow(toCutoff / cutoff, std::clamp(progress, 0.0, 1.0));
}

float Filter::Process(float x, double cutoffHz, double q) {
    // Topology-preserving form: stays stable while the cutoff moves.
    const double nyquistSafe = std::min(cutoffHz, sampleRate_ * 0.45);
    // The tangent grows without bound towards half the sample rate, hence the cap above.
    const double g = std::tan(std::numbers::pi * nyquistSafe / sampleRate_);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::Lowpass: return float(v2);
        case FilterMode::Bandpass: return float(v1);
        case FilterMode::Highpass: return float(x - k * v1 - v2);
    }
    return x;
}

}  // namespace soundgen
