#pragma once
// Attack, decay, sustain, release: the loudness shape of one note. The note is
// held for its gate time, then released, so its sound lasts gate + release.
#include <nlohmann/json.hpp>

namespace soundgen {

struct Envelope {
    double attack = 0.01;
    double decay = 0.05;
    double sustain = 0.8;  // level while held, 0..1
    double release = 0.08;

    // Reads the fields present in `j`, keeping these defaults for the rest.
    static Envelope FromJson(const nlohmann::json& j);
    // Loudness `t` seconds after the note starts when it is held for `gate` seconds.
    double Value(double t, double gate) const;
    double Length(double gate) const { return gate + release; }

private:
    double HeldValue(double t) const;
};

}  // namespace soundgen
