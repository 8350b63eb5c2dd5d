// The test report in a spreadsheet.
#include "UnitMain.h"

void TForm1::setupReport() {}

void TForm1::SpeedButton1Click() {}
void TForm1::BitBtn24Click() {}
