// The protocol window: the protocol's serial number and the button that builds the document.
#pragma once

#include "ui_UnitP.h"

#include <QWidget>

class TFormMain;

class TFormProtokol : public QWidget, public Ui::TFormProtokol {
    Q_OBJECT
public:
    explicit TFormProtokol(TFormMain& main, QWidget* parent = nullptr);

    TFormMain& FormMain;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
};
