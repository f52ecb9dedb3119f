"""The voice tool's rules: which lines files it refuses, how it fits a line to
its time and levels it, when the cache speaks again, and one real line spoken."""

import os
import shutil
import subprocess
import tempfile
import unittest

import plotlines
import speech
import voicegen

SPEAKERS = {"xueqiao": {}, "bao": {}}
HEADER = "#\tId\tSpeaker\tSeconds\tZh\tEn\n"


def read(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
        f.write(HEADER + text)
    try:
        return plotlines.read_lines(f.name, SPEAKERS)
    finally:
        os.remove(f.name)


class LinesFile(unittest.TestCase):
    def test_a_written_line_keeps_its_speaker_time_and_both_texts(self):
        line = read("\t1013\txueqiao\t3\t从前，有一个小镇。\tOnce upon a time.\n")[1013]
        self.assertEqual((line.speaker, line.seconds), ("xueqiao", 3.0))
        self.assertEqual(line.texts, {"Zh": "从前，有一个小镇。", "En": "Once upon a time."})

    def test_faulty_lines_are_refused_with_their_line_number(self):
        cases = {
            "a missing language": "\t1013\txueqiao\t3\t从前。\n",
            "an empty language": "\t1013\txueqiao\t3\t \tOnce.\n",
            "an unknown speaker": "\t1013\tlulu\t3\t从前。\tOnce.\n",
            "a time that is no number": "\t1013\txueqiao\tsoon\t从前。\tOnce.\n",
            "no time at all": "\t1013\txueqiao\t0\t从前。\tOnce.\n",
            "an id written twice": "\t1013\txueqiao\t3\t从前。\tOnce.\n\t1013\tbao\t2\t好。\tYes.\n",
        }
        for fault, text in cases.items():
            with self.subTest(fault), self.assertRaisesRegex(plotlines.LinesError, r":[23]:"):
                read(text)


class Fitting(unittest.TestCase):
    def test_only_a_line_that_would_overrun_is_quickened_and_never_past_the_limit(self):
        room = 4 * speech.FILL - speech.LEAD_IN - speech.TAIL
        cases = [(room * 0.5, 1.0), (room, 1.0), (room * 1.2, 1.2), (room * 3, speech.MAX_TEMPO)]
        for spoken, tempo in cases:
            with self.subTest(spoken=spoken):
                self.assertAlmostEqual(speech.tempo_for(spoken, 4), tempo)

    def test_levelling_reaches_the_common_loudness_unless_that_would_clip(self):
        self.assertAlmostEqual(speech.level_gain(-30, -12), speech.TARGET_RMS_DB + 30)
        self.assertAlmostEqual(speech.level_gain(-30, -4), speech.PEAK_CEILING_DB + 4)

    def test_names_are_said_as_listed_and_only_as_whole_words(self):
        words = {"Xiong": "[[Sj'0N]]"}
        self.assertEqual(speech.say_as("Hi, I'm Xiong!", words), "Hi, I'm [[Sj'0N]]!")
        self.assertEqual(speech.say_as("Xiongs", words), "Xiongs")


class Cache(unittest.TestCase):
    def test_a_line_is_spoken_again_only_when_something_that_shapes_it_changes(self):
        voice = {"voice": "en-us", "variant": "f3", "pitch": 58, "speed": 150}
        key = voicegen.cache_key("Hello!", voice, 2, "code")
        self.assertEqual(key, voicegen.cache_key("Hello!", dict(voice), 2, "code"))
        changed = [voicegen.cache_key("Hello there!", voice, 2, "code"),
                   voicegen.cache_key("Hello!", {**voice, "pitch": 40}, 2, "code"),
                   voicegen.cache_key("Hello!", voice, 3, "code"),
                   voicegen.cache_key("Hello!", voice, 2, "new code")]
        self.assertNotIn(key, changed)

    def test_spoken_files_no_line_uses_any_more_are_forgotten(self):
        with tempfile.TemporaryDirectory() as cache:
            kept, old = os.path.join(cache, "kept.ogg"), os.path.join(cache, "old.ogg")
            for path in (kept, old):
                open(path, "wb").close()
            voicegen.prune(cache, {kept})
            self.assertEqual(os.listdir(cache), ["kept.ogg"])


@unittest.skipUnless(shutil.which("espeak-ng") and shutil.which("sox"), "needs espeak-ng and sox")
class Speaking(unittest.TestCase):
    def test_a_spoken_line_fits_its_time_and_is_levelled_speech(self):
        voice = {"voice": "en-us", "variant": "f3", "pitch": 58, "speed": 150}
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, "line.ogg")
            seconds, tempo = speech.speak("Look, a map! Where shall we go?", voice, 2.5, out)
            self.assertGreater(tempo, 1)
            self.assertLessEqual(seconds, 2.5)
            self.assertGreater(seconds, 1.0)
            stats = subprocess.run(["sox", out, "-n", "stats"], capture_output=True, text=True).stderr
            rms = float(stats.split("RMS lev dB")[1].split()[0])
            peak = float(stats.split("Pk lev dB")[1].split()[0])
            self.assertLess(abs(rms - speech.TARGET_RMS_DB), 3)
            self.assertLessEqual(peak, 0)


if __name__ == "__main__":
    unittest.main()
