// A babbling stand-in for a spoken line: one syllable per vowel group of the
// text, each a buzzing voice shaped by the formants of its vowel, with a hiss
// or a click for the consonant before it and a sentence melody that falls at
// the end (or rises for a question).
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Layers.h"
#include "tools/soundgen/Waveform.h"

namespace soundgen {

namespace {

// What comes before the vowel. Voiced goes straight into the buzz; Hiss and Click both open with
// the same filtered noise and differ only in how long it lasts.
enum class Onset { Voiced, Hiss, Click };

struct Syllable {
    char vowel = 'a';
    Onset onset = Onset::Voiced;
};

struct Formants {
    double f1, f2, f3;
};

bool IsVowel(char c) { return std::string("aeiouy").find(c) != std::string::npos; }

Formants VowelFormants(char vowel) {
    switch (vowel) {
        case 'e': return {530, 1840, 2480};
        case 'i':
        case 'y': return {270, 2290, 3010};
        case 'o': return {570, 840, 2410};
        case 'u': return {300, 870, 2240};
        default: return {730, 1090, 2440};
    }
}

// Letters in neither list, such as l, m, n and r, fall through to Voiced.
Onset OnsetOf(char consonant) {
    if (std::string("sfzxhc").find(consonant) != std::string::npos) return Onset::Hiss;
    if (std::string("tkpbdgq").find(consonant) != std::string::npos) return Onset::Click;
    return Onset::Voiced;
}

// Only the last consonant before a vowel group counts, and only the group's first vowel sets the
// sound: "hello" gives e with a Hiss and o with a Voiced onset. As y is a vowel here, "yes" is one
// syllable on y.
std::vector<Syllable> SyllablesOfText(const std::string& text) {
    std::vector<Syllable> out;
    char consonant = 0;
    bool inVowel = false;
    for (char raw : text) {
        const char c = char(std::tolower(static_cast<unsigned char>(raw)));
        if (IsVowel(c)) {
            if (!inVowel) out.push_back({c, consonant ? OnsetOf(consonant) : Onset::Voiced});
            inVowel = true;
            consonant = 0;
        } else {
            // A space or punctuation mark also ends a vowel group, so "go on" has two syllables,
            // but it keeps the pending consonant: in "at on" the o gets the Click of the t.
            inVowel = false;
            if (std::isalpha(static_cast<unsigned char>(c))) consonant = c;
        }
    }
    return out;
}

std::vector<Syllable> RandomSyllables(int count, Noise& noise) {
    static const std::string vowels = "aeiou";
    static const Onset onsets[] = {Onset::Voiced, Onset::Hiss, Onset::Click};
    std::vector<Syllable> out;
    // Each syllable draws its vowel first, then its onset; swapping the draws would change the
    // result for a given seed. The indices stay in range only while Uniform() is below 1. A count
    // of 0 or less returns an empty list, which RenderVoice rejects.
    for (int i = 0; i < count; ++i)
        out.push_back({vowels[size_t(noise.Uniform() * vowels.size())], onsets[size_t(noise.Uniform() * 3)]});
    return out;
}

struct VoiceSettings {
    double pitch, rate, volume, formantScale;
    bool question;
};

// Sentence melody: a little rise at the start, a fall (or a rise) at the end.
double Intonation(double progress, bool question) {
    // The rise peaks at 1.08 a sixth of the way through and is gone after a third.
    const double start = 0.08 * std::sin(std::min(1.0, progress * 3) * 3.14159);
    const double end = progress > 0.7 ? (progress - 0.7) / 0.3 : 0;
    // At progress 1 a pitch of 280 Hz ends at 224 Hz, or at 378 Hz for a question.
    return 1.0 + start + (question ? 0.35 : -0.2) * end;
}

void RenderSyllable(RenderContext& ctx, const Syllable& s, double start, double length, double hz,
                    const VoiceSettings& v) {
    const int rate = ctx.out.sampleRate;
    const Formants f = VowelFormants(s.vowel);
    Filter f1(FilterMode::Bandpass, rate), f2(FilterMode::Bandpass, rate), f3(FilterMode::Bandpass, rate);
    Filter hiss(FilterMode::Highpass, rate);
    const Envelope env{s.onset == Onset::Voiced ? 0.04 : 0.02, 0.05, 0.85, length * 0.3};
    // Gate and the envelope's last value add up to one syllable length: at rate 4, 0.175 s and
    // 0.075 s make 0.25 s. The consonant comes on top of that, and any overlap with the next
    // syllable sums in the buffer.
    const double gate = length * 0.7;
    const double consonant = s.onset == Onset::Hiss ? 0.06 : s.onset == Onset::Click ? 0.012 : 0;
    const size_t first = ctx.out.SampleAt(start);
    const size_t count = size_t(std::ceil((consonant + env.Length(gate)) * rate));
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double sample = 0;
        if (t < consonant) {
            // The noise fades linearly to zero as the vowel begins. This branch runs only when
            // consonant is above 0, so the division holds.
            sample = 0.5 * hiss.Process(ctx.noise.White(), 3500, 0.7) * (1.0 - t / consonant);
        } else {
            const double tv = t - consonant;
            // Fresh noise on every sample jitters the pitch slightly, which keeps the buzz from
            // sounding perfectly steady.
            const double step = hz * (1.0 + 0.004 * ctx.noise.White()) / rate;
            const double buzz = WaveSample(Wave::Saw, phase, step);
            phase += step;
            // WaveSample needs a phase in [0, 1).
            phase -= std::floor(phase);
            // The three bandpass filters run side by side on the same buzz, not in a chain, and
            // the higher ones are mixed in more quietly.
            const double shaped = f1.Process(float(buzz), f.f1 * v.formantScale, 6) +
                                  0.6 * f2.Process(float(buzz), f.f2 * v.formantScale, 8) +
                                  0.3 * f3.Process(float(buzz), f.f3 * v.formantScale, 10);
            sample = 1.6 * shaped * env.Value(tv, gate);
        }
        ctx.out.Add(first + i, float(sample * v.volume));
    }
}

}  // namespace

void RenderVoice(RenderContext& ctx, const nlohmann::json& layer) {
    const VoiceSettings v{layer.value("pitch", 280.0), layer.value("rate", 4.0), layer.value("volume", 0.6),
                          layer.value("formantScale", 1.15), layer.value("question", false)};
    // Checked before the rate is used as a divisor below.
    if (v.pitch <= 0 || v.rate <= 0) throw std::runtime_error("a voice needs a \"pitch\" and \"rate\" above 0");
    std::vector<Syllable> syllables = layer.contains("text")
                                          ? SyllablesOfText(layer["text"].get<std::string>())
                                          : RandomSyllables(layer.value("syllables", 4), ctx.noise);
    if (syllables.empty()) throw std::runtime_error("a voice needs a \"text\" with vowels or \"syllables\" above 0");
    const double start = layer.value("start", 0.0);
    const double length = 1.0 / v.rate;
    for (size_t i = 0; i < syllables.size(); ++i) {
        // A lone syllable gets progress 0, which avoids dividing by zero and leaves its pitch
        // without rise or fall.
        const double progress = syllables.size() > 1 ? double(i) / (syllables.size() - 1) : 0.0;
        const double wobble = 1.0 + 0.05 * ctx.noise.White();
        RenderSyllable(ctx, syllables[i], start + i * length, length, v.pitch * Intonation(progress, v.question) * wobble, v);
    }
    // Counts whole syllable lengths only: six syllables at rate 4 end 1.5 s after the start.
    ctx.ExtendMusicalEnd(start + syllables.size() * length);
}

}  // namespace soundgen
