#!/usr/bin/env bash
# Frame times of every scene in a real window: the game runs under Xvfb at the
# given size, drawn by SDL's software renderer into the window's own
# framebuffer, is driven along tools/measure_frames.drive (every scene for
# several seconds, a picture traced, a little of each mini-game), and its
# frame-time report is printed: P50/P99/max of each scene's work, logic and
# drawing apart, in milliseconds. The goal is 60 frames a second (16.7 ms).
#
#   tools/measure_frames.sh [WIDTHxHEIGHT] [--build DIR] [--drive FILE]
#
# 1280x720 and build/default unless told. The report is filed by the scene
# label: the drawing screen over any chapter is "tracing", and a mini-game's
# win screen counts with its game.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [WIDTHxHEIGHT] [--build DIR] [--drive FILE]" >&2
  exit 2
}

size=1280x720
build=build/default
drive=tools/measure_frames.drive
while [ $# -gt 0 ]; do
  case "$1" in
    --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
    --drive) [ $# -ge 2 ] || usage; drive=$2; shift 2 ;;
    [0-9]*x[0-9]*) size=$1; shift ;;
    *) usage ;;
  esac
done
game="$build/app/storygame"
[ -x "$game" ] || { echo "no game at $game: build it first (or give --build DIR)" >&2; exit 1; }
[ -r "$drive" ] || { echo "no drive file at $drive" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A window's clock is the real one, so `clock` is refused there: an answer
# without an error means no window opened and the frames were never drawn.
if ! { echo "clock 0"; grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$drive"; } |
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 timeout 1200 \
    xvfb-run -a -s "-screen 0 ${size}x24" \
    "$game" --lang en-US --size "$size" --frame-report "$work/report.txt" --drive \
    >"$work/answers.jsonl" 2>"$work/stderr.txt"; then
  echo "the game did not finish the drive:" >&2
  cat "$work/stderr.txt" >&2
  exit 1
fi

if ! head -n 1 "$work/answers.jsonl" | grep -q '"error"'; then
  echo "the game ran headless, not in a window: no frame was drawn on a screen" >&2
  exit 1
fi
if tail -n +2 "$work/answers.jsonl" | grep -q '"error"'; then
  echo "the drive met errors (the scenes after them may be short or missing):" >&2
  tail -n +2 "$work/answers.jsonl" | grep '"error"' >&2
fi
echo "frame times at $size in a window, SDL's software renderer (ms):"
cat "$work/report.txt"
