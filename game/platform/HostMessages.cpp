/*
 * Keeps scan reports in one list behind one mutex, shared by all threads.
 */
#include "game/platform/HostMessages.h"

#include <mutex>
#include <utility>

namespace Game {
namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& ScanReports() {
    static std::vector<std::string> reports;
    return reports;
}

}  // namespace

void HostMessages::PostScanReport(std::string msg) {
    std::lock_guard<std::mutex> hold(Lock());
    ScanReports().push_back(std::move(msg));
}

std::vector<std::string> HostMessages::TakeScanReports() {
    std::lock_guard<std::mutex> hold(Lock());
    // Taken and emptied under one lock, so no report is lost or returned twice.
    return std::exchange(ScanReports(), {});
}

}  // namespace Game
