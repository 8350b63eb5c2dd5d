// Repeater marking panel.
#include "UnitMain.h"

void TFormMain::setupRepeater() {}
void TFormMain::N11Click() {}
void TFormMain::BitBtn2Click() {}
void TFormMain::BitBtn3Click() {}
