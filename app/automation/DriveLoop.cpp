/*
 * Hands input lines to the driver one at a time and writes each answer before reading the next
 * line.
 */
#include "app/automation/DriveLoop.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/automation/GameDriver.h"

namespace automation {

void RunDriveLoop(GameDriver& driver, std::istream& in, std::ostream& out) {
    // Quit is tested before reading, so no further line is waited for after it; the replace
    // handler keeps dump() from throwing on invalid UTF-8.
    for (std::string line; !driver.quitGiven() && std::getline(in, line);)
        out << driver.Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

}  // namespace automation
