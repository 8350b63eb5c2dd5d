// The transfer window: port choice, radio write and radio read.
#pragma once

#include "ui_Unit1.h"

#include <QWidget>

class TFormMain;

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(TFormMain& main, QWidget* parent = nullptr);

    TFormMain& FormMain;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};
