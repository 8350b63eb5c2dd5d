// Block write and read, the last-write file and the number series.
#include "UnitMain.h"

void TForm1::setupBlock() {}

void TForm1::BitBtn1Click() {}
void TForm1::BitBtn2Click() {}
void TForm1::BitBtn15Click() {}
void TForm1::BitBtn21Click() {}
void TForm1::BitBtn23Click() {}
