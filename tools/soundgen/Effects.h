#pragma once
// The finishing steps applied to a whole sound after its layers are mixed.
#include <cstddef>

#include "tools/soundgen/SoundBuffer.h"

namespace soundgen {

// Repeats the sound `delay` seconds later, each echo `feedback` times quieter.
void AddEcho(SoundBuffer& buffer, double delay, double feedback, double mix);
// Cuts the sound to `length` samples and adds everything after the cut onto the
// start, so notes ringing past the end of a music loop are heard when it wraps.
void FoldIntoLoop(SoundBuffer& buffer, size_t length);
// Pads with silence or cuts to exactly `length` samples.
void FitLength(SoundBuffer& buffer, size_t length);
void ApplyFades(SoundBuffer& buffer, double fadeIn, double fadeOut);
void ApplyGain(SoundBuffer& buffer, double gain);
// Scales the sound so its loudest sample is `peak`.
void NormalizePeak(SoundBuffer& buffer, double peak);
// Scales the sound down when its loudest sample would clip.
void LimitPeak(SoundBuffer& buffer, double ceiling);

}  // namespace soundgen
