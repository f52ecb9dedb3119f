#include "tools/soundgen/DrumKit.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

#include "tools/soundgen/Filter.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A pitched body whose pitch drops fast from `fromHz` to `toHz`, as a struck skin does.
struct Body {
    double fromHz, toHz, drop, decay, level;
};

// A burst of filtered noise, the rattle of snares or the hiss of cymbals.
struct Hiss {
    FilterMode mode;
    double cutoff, decay, level;
};

struct Piece {
    double length;
    Body body;
    Hiss hiss;
    int claps = 1;  // a clap is several quick bursts
};

const std::map<std::string, Piece>& Kit() {
    static const std::map<std::string, Piece> kit{
        {"kick", {0.45, {150, 45, 0.04, 0.18, 1.0}, {FilterMode::Lowpass, 1500, 0.01, 0.15}}},
        {"snare", {0.3, {220, 180, 0.02, 0.06, 0.45}, {FilterMode::Highpass, 1800, 0.09, 0.7}}},
        {"hat", {0.08, {0, 0, 1, 1, 0}, {FilterMode::Highpass, 7000, 0.025, 0.5}}},
        {"openhat", {0.35, {0, 0, 1, 1, 0}, {FilterMode::Highpass, 6500, 0.14, 0.45}}},
        {"clap", {0.3, {0, 0, 1, 1, 0}, {FilterMode::Bandpass, 1400, 0.07, 0.9}, 3}},
        {"tom", {0.4, {260, 140, 0.05, 0.15, 0.9}, {FilterMode::Lowpass, 2000, 0.01, 0.1}}},
        {"shaker", {0.12, {0, 0, 1, 1, 0}, {FilterMode::Bandpass, 5500, 0.04, 0.45}}},
        {"block", {0.12, {850, 800, 0.01, 0.03, 0.8}, {FilterMode::Bandpass, 2500, 0.004, 0.2}}},
    };
    return kit;
}

double HissEnvelope(const Piece& p, double t) {
    if (p.claps <= 1) return std::exp(-t / p.hiss.decay);
    // Quick re-triggered bursts 10 ms apart, the last one ringing out.
    const double gap = 0.01;
    const int burst = std::min(int(t / gap), p.claps - 1);
    return std::exp(-(t - burst * gap) / (burst == p.claps - 1 ? p.hiss.decay : 0.004));
}

}  // namespace

void RenderDrumHit(RenderContext& ctx, const std::string& piece, double start, double velocity) {
    const auto it = Kit().find(piece);
    if (it == Kit().end())
        throw std::runtime_error("unknown drum '" + piece + "' (kick, snare, hat, openhat, clap, tom, shaker, block)");
    const Piece& p = it->second;
    const int rate = ctx.out.sampleRate;
    const size_t first = ctx.out.SampleAt(start);
    const size_t count = size_t(p.length * rate);
    Filter filter(p.hiss.mode, rate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double hz = p.body.toHz + (p.body.fromHz - p.body.toHz) * std::exp(-t / p.body.drop);
        phase += hz / rate;
        const double body = p.body.level * std::sin(kTwoPi * phase) * std::exp(-t / p.body.decay);
        const double hiss = p.hiss.level * filter.Process(ctx.noise.White(), p.hiss.cutoff, 0.9) * HissEnvelope(p, t);
        // A short fade at the end so a long decay is never cut with a click.
        const double tail = std::min(1.0, (count - i) / (0.005 * rate));
        ctx.out.Add(first + i, float((body + hiss) * velocity * tail));
    }
}

}  // namespace soundgen
