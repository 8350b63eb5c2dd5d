// Start-up, the options file with the station model and the port, the station choice.
#include "UnitMain.h"

#include "platform/WindowsDir.h"

void TForm1::FormCreate() {}
void TForm1::FormDestroy() { OptionsIni.reset(); }
void TForm1::LoadModelDefaults() {}
void TForm1::BitBtn22Click() {}
void TForm1::RadioButton1Click() { PortNumber = 1; }
void TForm1::RadioButton2Click() { PortNumber = 2; }
