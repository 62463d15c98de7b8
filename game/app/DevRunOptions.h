#pragma once
// The testers' panel actions a development run takes from the command line, applied once
// the scene exists and before its first frame builds the run.
#include <string>

#include "game/app/CommandLine.h"

namespace DevRunOptions {

// Answers false with a one-line reason (an unknown theme name) and changes nothing then.
bool Apply(const CommandLine& options, std::string& error);

}  // namespace DevRunOptions
