/*
 * Creates the application before the window, since Qt widgets need it, and returns the message
 * loop's exit code.
 */
#include "Program.h"

#include "platform/Application.h"

namespace tuner {

int ProgramMain(int argc, char** argv) {
    platform::Application app(argc, argv);
    QApplication::setApplicationName("P_T70K_Opt");
    TForm1 Form1;
    Form1.show();
    return app.exec();
}

} // namespace tuner
