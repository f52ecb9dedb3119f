#pragma once
// `--drive`: the automation protocol over a pipe. One command a line comes in,
// one JSON answer a line goes out (flushed at once), until `quit` or the end
// of the input.
#include <iosfwd>

namespace automation {

class GameDriver;

void RunDriveLoop(GameDriver& driver, std::istream& in, std::ostream& out);

}  // namespace automation
