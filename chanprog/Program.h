// The channel programmer's three windows, created in their order; the start-up and the tests both use it.
#pragma once

#include "Unit1.h"
#include "UnitMain.h"
#include "UnitP.h"

namespace chanprog {

struct Program {
    TFormMain FormMain;
    TForm1 Form1{FormMain};
    TFormProtokol FormProtokol{FormMain};

    Program() { FormMain.attachWindows(&Form1, &FormProtokol); }
};

// Creates the windows, shows the main one and runs the message loop.
int ProgramMain(int argc, char** argv);

} // namespace chanprog
