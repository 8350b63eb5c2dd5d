// The tuning console's start-up: its one window; the program and the tests both use it.
#pragma once

#include "UnitMain.h"

namespace tuner {

// Creates the window, shows it and runs the message loop until it is closed.
int ProgramMain(int argc, char** argv);

} // namespace tuner
