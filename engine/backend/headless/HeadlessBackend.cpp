/*
 * Keeps time by counting frames: the wall clock is wallStart_ plus elapsed_, and only
 * NextFrameDelta adds to elapsed_. From 12:00:00, 120 frames of 1/60 s lead to 12:00:02.
 */
#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameSeconds)
    : frameSeconds_(frameSeconds), wallStart_(std::chrono::system_clock::now()) {}

double HeadlessBackend::NextFrameDelta() {
    elapsed_ += frameSeconds_;
    return frameSeconds_;
}

std::chrono::system_clock::time_point HeadlessBackend::WallClock() const {
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(elapsed_));
}

void HeadlessBackend::SetWallClock(std::chrono::system_clock::time_point t) {
    wallStart_ = t;
    // Without this reset, the time already played would be added on top of t.
    elapsed_ = 0;
}

void HeadlessBackend::AdvanceWallClock(std::chrono::duration<double> d) {
    wallStart_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
}

}  // namespace engine
