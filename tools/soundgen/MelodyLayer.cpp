// A line of notes in beats at a tempo: "C5:1 E5:0.5 R:0.5 C4+E4+G4:2". A
// token without ":beats" lasts one beat; "R" or "-" is a rest; "+" joins the
// notes of a chord.
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "tools/soundgen/Layers.h"
#include "tools/soundgen/Note.h"
#include "tools/soundgen/Pitch.h"

namespace soundgen {

namespace {

struct MelodyStep {
    std::vector<double> hz;  // empty for a rest
    double beats = 1;
};

// Empty text gives no parts, and a trailing separator adds no empty one. A doubled separator does
// give an empty part, which NoteFrequency rejects.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
    return parts;
}

MelodyStep ParseStep(const std::string& token, double transpose) {
    MelodyStep step;
    const auto colon = token.find(':');
    // Without a colon, find returns npos and substr takes the whole token.
    const std::string pitch = token.substr(0, colon);
    if (colon != std::string::npos) {
        // std::stod throws on text that is no number or is out of range; either way the message
        // names the token.
        try {
            step.beats = std::stod(token.substr(colon + 1));
        } catch (const std::exception&) {
            throw std::runtime_error("melody token '" + token + "' has no number of beats after ':'");
        }
        if (step.beats <= 0) throw std::runtime_error("melody token '" + token + "' must last more than 0 beats");
    }
    if (pitch == "R" || pitch == "-") return step;
    for (const auto& name : Split(pitch, '+')) step.hz.push_back(FrequencyOf(nlohmann::json(name), transpose));
    return step;
}

std::vector<MelodyStep> ParseMelody(const nlohmann::json& notes, double transpose) {
    std::string text;
    // List entries are joined with a space so that the last token of one never runs into the first
    // of the next.
    if (notes.is_string()) text = notes.get<std::string>();
    else if (notes.is_array()) for (const auto& n : notes) text += n.get<std::string>() + " ";
    else throw std::runtime_error("melody \"notes\" must be a string or a list of strings");
    std::vector<MelodyStep> steps;
    std::stringstream in(text);
    // Reading with >> skips any run of whitespace, and a lone "|" is dropped, so bars only help
    // the reader.
    for (std::string token; in >> token;)
        if (token != "|") steps.push_back(ParseStep(token, transpose));
    if (steps.empty()) throw std::runtime_error("a melody needs at least one note");
    return steps;
}

}  // namespace

void RenderMelody(RenderContext& ctx, const nlohmann::json& layer) {
    const Timbre timbre = Timbre::FromJson(layer);
    const double tempo = layer.value("tempo", 120.0);
    if (tempo <= 0) throw std::runtime_error("\"tempo\" must be above 0");
    const double beat = 60.0 / tempo;
    // The gate shortens only the held part: at tempo 120 a one-beat note is held 0.45 s while the
    // next starts after 0.5 s.
    const double gateFraction = layer.value("gate", 0.9);
    const auto steps = ParseMelody(layer.at("notes"), layer.value("transpose", 0.0));
    const int repeat = std::max(1, layer.value("repeat", 1));
    // Runs on across repeats, so each pass begins where the last one ended.
    double t = layer.value("start", 0.0);
    for (int r = 0; r < repeat; ++r) {
        for (const auto& step : steps) {
            // Chord notes share the loudness: three of them play at about 0.58 each. A rest has no
            // notes, so only the time moves on.
            const double loudness = step.hz.size() > 1 ? 1.0 / std::sqrt(double(step.hz.size())) : 1.0;
            for (double hz : step.hz) RenderNote(ctx, timbre, t, step.beats * beat * gateFraction, hz, hz, loudness);
            t += step.beats * beat;
        }
    }
    ctx.ExtendMusicalEnd(t);
}

}  // namespace soundgen
