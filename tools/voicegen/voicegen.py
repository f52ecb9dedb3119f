#!/usr/bin/env python3
"""Speaks every line of the lines file in both languages, into the folders
the game plays its spoken lines from. A spoken file is kept in the cache under
a digest of everything that shapes it (words, voice, time, the speaking code),
so a rebuild speaks only the lines that changed."""

import argparse
import hashlib
import json
import os
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import plotlines  # noqa: E402
import speech  # noqa: E402


def code_digest():
    with open(speech.__file__, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def cache_key(text, voice, seconds, code):
    shaped_by = json.dumps({"text": text, "voice": voice, "seconds": seconds, "code": code}, sort_keys=True)
    return hashlib.sha256(shaped_by.encode("utf-8")).hexdigest()


def jobs_of(lines, names, voices, out_dir):
    """(id, language, text, voice, seconds, target file) for every line and language."""
    for line in lines.values():
        if line.id not in names:
            raise plotlines.LinesError(f"line {line.id} has no PlotSounds row to name its file")
        for lang, setup in voices["languages"].items():
            speaker = voices["speakers"][line.speaker]
            voice = {"voice": setup["voice"], "variant": speaker["variant"], "pitch": speaker["pitch"],
                     "speed": round(speaker["speed"] * setup.get("speedScale", 1))}
            text = speech.say_as(line.texts[setup["column"]], setup.get("sayAs", {}))
            target = os.path.join(out_dir, setup["folder"], names[line.id] + ".ogg")
            yield line.id, lang, text, voice, line.seconds, target


def same_bytes(a, b):
    if not os.path.exists(b) or os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def cached_file(job, cache_dir, code):
    _, _, text, voice, seconds, _ = job
    return os.path.join(cache_dir, cache_key(text, voice, seconds, code) + ".ogg")


def prune(cache_dir, kept):
    """Forgets spoken files that no line of this build uses any more."""
    for name in os.listdir(cache_dir):
        path = os.path.join(cache_dir, name)
        if path not in kept:
            os.remove(path)


def make(job, cache_dir, code):
    """Speaks one job unless the cache has it; returns a note for the log, or None."""
    line_id, lang, text, voice, seconds, target = job
    cached = cached_file(job, cache_dir, code)
    note = None
    if not os.path.exists(cached):
        partial = cached + ".part.ogg"
        length, tempo = speech.speak(text, voice, seconds, partial)
        os.replace(partial, cached)
        note = f"spoke {line_id} {lang}: {length:.2f} s of {seconds:g} s" + (f", {tempo:.2f} times as fast" if tempo > 1 else "")
        if tempo >= speech.MAX_TEMPO:
            note += " - too many words for its time even at the fastest tempo; shorten the line"
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if not same_bytes(cached, target):  # an untouched file keeps its time, so nothing rebuilds for it
        shutil.copyfile(cached, target)
    return note


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--lines", required=True, help="PlotLines.txt")
    parser.add_argument("--table", required=True, help="PlotSounds.txt, for the file names")
    parser.add_argument("--voices", required=True, help="voices.json")
    parser.add_argument("--out", required=True, help="the PlotSounds folder; a folder per language below it")
    parser.add_argument("--cache", required=True, help="where spoken files are kept between builds")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--verbose", action="store_true", help="say the length and tempo of every line spoken")
    args = parser.parse_args()

    with open(args.voices, encoding="utf-8") as f:
        voices = json.load(f)
    try:
        lines = plotlines.read_lines(args.lines, voices["speakers"])
        jobs = list(jobs_of(lines, plotlines.read_file_names(args.table), voices, args.out))
    except plotlines.LinesError as e:
        print(f"voicegen: {e}", file=sys.stderr)
        return 1
    os.makedirs(args.cache, exist_ok=True)
    code = code_digest()
    # Each job waits on espeak-ng and sox, so threads are enough to keep every core busy.
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [(job, pool.submit(make, job, args.cache, code)) for job in jobs]
        failed = spoken = 0
        for job, future in futures:
            try:
                note = future.result()
            except speech.SpeechError as e:
                failed += 1
                print(f"voicegen: line {job[0]} ({job[1]}): {e}", file=sys.stderr)
                continue
            spoken += note is not None
            if note and (args.verbose or "shorten" in note):
                print(f"voicegen: {note}")
    if spoken:
        print(f"voicegen: spoke {spoken} of {len(jobs)} files; the others were spoken before")
    if failed:
        return 1
    prune(args.cache, {cached_file(job, args.cache, code) for job in jobs})
    return 0


if __name__ == "__main__":
    sys.exit(main())
