// "Контроль": gathers the window's plan and runs the check.
#include "UnitMain.h"

void TFormMain::N19Click() {}
