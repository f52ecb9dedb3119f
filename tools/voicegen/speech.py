"""Speaks one line into an Ogg Vorbis file: espeak-ng says it in its
speaker's voice, sox trims the silence around it, quickens it when it would
overrun the time its scene gives it (tempo keeps the pitch), levels it and
encodes it."""

import os
import re
import subprocess
import tempfile

SAMPLE_RATE = 22050
LEAD_IN = 0.06   # s of quiet before the first word, so no word starts clipped
TAIL = 0.12      # s after the last, so the voice does not stop dead
FILL = 0.9       # the share of the scene's time the words may take
MAX_TEMPO = 1.6  # faster than this a child no longer follows; the data must change
TARGET_RMS_DB = -19.0
PEAK_CEILING_DB = -1.0
QUALITY = 3      # Vorbis quality: clear speech in small files
# Evens out loud and soft syllables before levelling, so one loudness suits every line.
COMPAND = ["compand", "0.01,0.25", "6:-60,-60,-36,-24,-18,-14,0,-8", "0", "-60", "0.02"]


class SpeechError(Exception):
    """A tool that failed, with what it said."""


def _run(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        raise SpeechError(f"{args[0]} failed ({done.returncode}): {done.stderr.strip()}")
    return done


def say_as(text, words):
    """The text with each listed word replaced by how the synthesizer should say it."""
    for word, spoken in words.items():
        text = re.sub(rf"\b{re.escape(word)}\b", spoken, text)
    return text


def tempo_for(seconds_spoken, seconds_given):
    """How much faster the words must go to fit the scene's time; 1 when they fit."""
    room = seconds_given * FILL - LEAD_IN - TAIL
    if room <= 0 or seconds_spoken <= room:
        return 1.0
    return min(seconds_spoken / room, MAX_TEMPO)


def level_gain(rms_db, peak_db):
    """The gain (dB) that brings the line to the common loudness without clipping."""
    return min(TARGET_RMS_DB - rms_db, PEAK_CEILING_DB - peak_db)


def _duration(path):
    return float(_run(["soxi", "-D", path]).stdout.strip())


def _levels(path):
    report = _run(["sox", path, "-n", "stats"]).stderr
    rms = re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", report)
    peak = re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", report)
    if not rms or not peak or "inf" in (rms.group(1), peak.group(1)):
        raise SpeechError("the synthesizer made silence")
    return float(rms.group(1)), float(peak.group(1))


def speak(text, voice, seconds_given, out_path):
    """Writes the line to `out_path` and returns (seconds long, tempo used).
    `voice` holds the language's espeak voice and the speaker's variant, pitch and speed."""
    with tempfile.TemporaryDirectory(prefix="voicegen-") as work:
        raw, trimmed, shaped = (os.path.join(work, n) for n in ("raw.wav", "trimmed.wav", "shaped.wav"))
        _run(["espeak-ng", "-v", f"{voice['voice']}+{voice['variant']}", "-p", str(voice["pitch"]),
              "-s", str(voice["speed"]), "-w", raw, text])
        _run(["sox", raw, "-c", "1", "-r", str(SAMPLE_RATE), trimmed,
              "silence", "1", "0.02", "0.3%", "reverse", "silence", "1", "0.02", "0.3%", "reverse"])
        tempo = tempo_for(_duration(trimmed), seconds_given)
        fit = ["tempo", "-s", f"{tempo:.4f}"] if tempo > 1 else []
        _run(["sox", trimmed, shaped, *fit, *COMPAND])
        gain = level_gain(*_levels(shaped))
        _run(["sox", shaped, "-C", str(QUALITY), out_path, "gain", f"{gain:.2f}",
              "pad", str(LEAD_IN), str(TAIL)])
        return _duration(out_path), tempo
