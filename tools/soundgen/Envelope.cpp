/*
 * Turns a time within a note into a loudness: attack and decay run up to the gate, then the
 * release scales down the level reached there.
 */
#include "tools/soundgen/Envelope.h"

#include <algorithm>

namespace soundgen {

Envelope Envelope::FromJson(const nlohmann::json& j) {
    Envelope e;
    if (!j.is_object()) return e;
    e.attack = std::max(0.0, j.value("attack", e.attack));
    e.decay = std::max(0.0, j.value("decay", e.decay));
    e.sustain = std::clamp(j.value("sustain", e.sustain), 0.0, 1.0);
    e.release = std::max(0.0, j.value("release", e.release));
    return e;
}

double Envelope::HeldValue(double t) const {
    // With attack 0 this is false from the first sample, so nothing divides by zero.
    if (t < attack) return t / attack;
    const double d = t - attack;
    // With the defaults, t = 0.035 is halfway through the decay: 1 - 0.2 * 0.5 = 0.9.
    if (d < decay) return 1.0 - (1.0 - sustain) * (d / decay);
    return sustain;
}

double Envelope::Value(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return HeldValue(t);
    if (release <= 0) return 0;
    const double r = t - gate;
    if (r >= release) return 0;
    // A release starting before the attack ends fades from where the note got to.
    return HeldValue(gate) * (1.0 - r / release);
}

}  // namespace soundgen
