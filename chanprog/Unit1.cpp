#include "Unit1.h"

#include "UnitMain.h"

TForm1::TForm1(TFormMain& main, QWidget* parent) : QWidget(parent), FormMain(main) {
    setupUi(this);
    // No system menu and no close box: "Выход" is the only way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
}

void TForm1::BitBtn1Click() {
    hide();
    FormMain.setWindowState(Qt::WindowNoState);
    FormMain.show();
    FormMain.Panel1->show();
    FormMain.Memo1->show();
    FormMain.StringGrid1->show();
}

void TForm1::BitBtn2Click() {}

void TForm1::BitBtn3Click() {}
