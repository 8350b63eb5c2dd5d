#include "UnitP.h"

#include "UnitMain.h"

TFormProtokol::TFormProtokol(TFormMain& main, QWidget* parent) : QWidget(parent), FormMain(main) {
    setupUi(this);
    // Minimise only, no system menu: "Выход" is the only way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    connect(BitBtn1, &QPushButton::clicked, this, &TFormProtokol::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormProtokol::BitBtn2Click);
}

void TFormProtokol::BitBtn1Click() {}

void TFormProtokol::BitBtn2Click() {
    hide();
    FormMain.setWindowState(Qt::WindowNoState);
    FormMain.show();
}
