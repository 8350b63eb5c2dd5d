// Front-panel commands, the readings, and the refresh timer.
#include "UnitMain.h"

void TForm1::setupFrontPanel() {}

void TForm1::frontPanelCommand(std::uint8_t) {}
void TForm1::armRefresh() {}

void TForm1::BitBtn3Click() {}
void TForm1::BitBtn4Click() {}
void TForm1::BitBtn6Click() {}
void TForm1::BitBtn19Click() {}
void TForm1::BitBtn14Click() {}
void TForm1::BitBtn16Click() {}
void TForm1::BitBtn17Click() {}
void TForm1::BitBtn18Click() {}
void TForm1::BitBtn20Click() {}
void TForm1::Timer1Timer() {}
void TForm1::CheckBox1Click() {}
void TForm1::ShowDacValues() {}
void TForm1::BitBtn5Click() {}
void TForm1::Button1Click() {}
void TForm1::BitBtn13Click() {}
void TForm1::BitBtn12Click() {}
