#pragma once
// Note names to frequencies: "A4" is 440 Hz, "C#5", "Bb3"; a number is taken
// as Hz already.
#include <nlohmann/json.hpp>
#include <string>

namespace soundgen {

// Throws std::runtime_error for a name that is not a note.
double NoteFrequency(const std::string& name);
// A note name or a number of Hz, moved by `semitones`.
double FrequencyOf(const nlohmann::json& value, double semitones = 0);

}  // namespace soundgen
