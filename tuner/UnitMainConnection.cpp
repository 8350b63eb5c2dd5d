// Connecting to the radio and disconnecting, and the controls a connection enables.
#include "UnitMain.h"

void TForm1::setupConnection() {}

void TForm1::BitBtn9Click() {}
void TForm1::BitBtn10Click() {}
void TForm1::EnableControls() {}
void TForm1::DisableControls() {}
