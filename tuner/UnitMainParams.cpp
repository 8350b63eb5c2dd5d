// The parameter block in the window, and single-parameter editing.
#include "UnitMain.h"

void TForm1::setupParams() {}

void TForm1::StringGrid1SelectCell(int, int, bool&) {}
void TForm1::StringGrid1DrawCell(QPainter&, int, int, const QRect&, platform::GridDrawState) {}
void TForm1::Edit1Enter() {}
void TForm1::Edit2Enter() {}
void TForm1::Edit3Enter() {}
void TForm1::Edit4Enter() {}
void TForm1::Edit5Enter() {}
void TForm1::Edit6Enter() {}
void TForm1::Edit9Enter() {}
void TForm1::Edit10Enter() {}
void TForm1::Edit11Enter() {}
void TForm1::Edit12Enter() {}
void TForm1::Edit13Enter() {}
void TForm1::Edit14Enter() {}
void TForm1::Edit15Enter() {}
void TForm1::Edit16Enter() {}
void TForm1::Edit17Enter() {}
void TForm1::Edit18Enter() {}
void TForm1::Edit19Enter() {}
void TForm1::ResetEditColors() {}
void TForm1::ClearGridSelection() {}
void TForm1::ShowParams() {}
void TForm1::ReadParamsFromForm() {}
void TForm1::ReadStep() {}
void TForm1::ApplyLinkedParams() {}

void TForm1::BitBtn7Click() {}
void TForm1::BitBtn8Click() {}
void TForm1::BitBtn11Click() {}
void TForm1::FormKeyDown(int&, Qt::KeyboardModifiers) {}
