// Plan template and the numeric key filters.
#include "UnitMain.h"

void TFormMain::setupTemplate() {}
void TFormMain::N2Click() {}
void TFormMain::BitBtn1Click() {}
void TFormMain::Edit1KeyPress(QChar&) {}
void TFormMain::Edit2KeyPress(QChar&) {}
void TFormMain::Edit3KeyPress(QChar&) {}
void TFormMain::Edit4KeyPress(QChar&) {}
