#pragma once
// A short headless run of the engine: a few objects with timed sequences, a
// tween and a skeleton animation, printed as a transcript of what happened
// when. It stands in for the game until the game runs.
#include <cstdint>
#include <cstdio>

struct DemoOptions {
    int frames = 480;   // at 60 frames a second
    uint64_t seed = 1;  // the bird's hops are random, and the same for the same seed
};

// Prints the transcript to `out`; returns the program's exit code.
int RunHeadlessDemo(const DemoOptions& options, std::FILE* out);
