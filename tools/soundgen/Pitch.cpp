/*
 * Converts note names and plain numbers to Hz. A name becomes a semitone count from its letter,
 * accidentals and octave, then a frequency relative to A4; transposing multiplies the result
 * afterwards.
 */
#include "tools/soundgen/Pitch.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

int LetterSemitone(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

}  // namespace

double NoteFrequency(const std::string& name) {
    const auto bad = [&] { return std::runtime_error("'" + name + "' is not a note (like C4, F#3, Bb5)"); };
    if (name.size() < 2) throw bad();
    int semitone = LetterSemitone(name[0]);
    if (semitone < 0) throw bad();
    size_t i = 1;
    // Accidentals add up and may leave the octave, so "Cb4" counts as -1 and equals B3.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
    const std::string octaveText = name.substr(i);
    if (octaveText.empty() || octaveText.find_first_not_of("-0123456789") != std::string::npos) throw bad();
    const int octave = std::stoi(octaveText);
    // Octave -1 starts at 0, which puts A4 at 5 * 12 + 9 = 69. "F#3" gives 48 + 6 = 54, about 185
    // Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double FrequencyOf(const nlohmann::json& value, double semitones) {
    double hz = 0;
    if (value.is_number()) hz = value.get<double>();
    else if (value.is_string()) hz = NoteFrequency(value.get<std::string>());
    else throw std::runtime_error("a pitch must be a note name or a number of Hz, not " + value.dump());
    if (hz <= 0) throw std::runtime_error("a pitch must be above 0 Hz");
    // Twelve semitones double the frequency, and negative values lower it.
    return hz * std::pow(2.0, semitones / 12.0);
}

}  // namespace soundgen
