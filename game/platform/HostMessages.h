#pragma once
// What the host activity reports back to the game (a finished gallery scan).
// A device's host reports on a thread of its own, so the reports wait here
// until the platform service hands them on, in its update on the main thread.
#include <string>
#include <vector>

namespace Game {

class HostMessages {
public:
    // From any thread.
    static void PostScanReport(std::string msg);
    // The reports posted since the last call, oldest first.
    static std::vector<std::string> TakeScanReports();
};

}  // namespace Game
