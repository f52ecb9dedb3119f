#pragma once
// What the on-screen debug window shows, apart from how it is drawn: whether
// it is open, the frame rate, the running procedure, the values the game
// reports (scene ids and the like) and the last lines of the log.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/debug/FrameRateCounter.h"

namespace framework {

class DebugWindow {
public:
    static constexpr size_t kLogLines = 8;

    bool activeWindow() const { return active_; }
    void set_activeWindow(bool active) { active_ = active; }
    // Open becomes closed and closed becomes open.
    void Toggle() { active_ = !active_; }

    // Shown as "key: text", in the order the keys were first set.
    void SetValue(const std::string& key, std::string text);
    void RemoveValue(const std::string& key);
    const std::vector<std::pair<std::string, std::string>>& values() const { return values_; }

    // Where the window reads the running procedure's name each time it is drawn.
    void SetProcedureNameSource(std::function<std::string()> source) { procedureName_ = std::move(source); }

    // Once a frame, open or not, so the frame rate is ready when it opens.
    void Update(float unscaledDeltaTime) { frameRate_.AddFrame(unscaledDeltaTime); }
    float frameRate() const { return frameRate_.frameRate(); }

    // The window's text, line by line: frame rate, procedure, values, log.
    std::vector<std::string> Lines() const;

private:
    bool active_ = false;
    std::vector<std::pair<std::string, std::string>> values_;
    std::function<std::string()> procedureName_;
    FrameRateCounter frameRate_;
};

}  // namespace framework
