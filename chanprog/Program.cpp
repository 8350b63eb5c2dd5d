/*
 * Starts the GUI and hands the event loop's exit code back to the caller.
 */
#include "Program.h"

#include "platform/Application.h"

namespace chanprog {

int ProgramMain(int argc, char** argv) {
    platform::Application app(argc, argv);
    QApplication::setApplicationName("P_T70K");
    // Declared after app, because Qt widgets need a live application object and must be destroyed
    // before it.
    Program program;
    program.FormMain.show();
    return app.exec();
}

} // namespace chanprog
