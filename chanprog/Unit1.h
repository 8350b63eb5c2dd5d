// The transfer window: port choice, radio write and radio read.
#pragma once

#include "radiolink/LinkPort.h"
#include "ui_Unit1.h"

#include <QWidget>
#include <functional>
#include <memory>

class TFormMain;

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(TFormMain& main, QWidget* parent = nullptr);
    ~TForm1() override;

    TFormMain& FormMain;

    // Makes the port object of each transfer: the serial device of COM1 or COM2 unless replaced.
    radiolink::PortFactory PortFactory = radiolink::serialPortFactory();
    // The link of the last transfer; every transfer makes a new one.
    std::unique_ptr<radiolink::ProgrammerLink> LinkPort;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    // A new link with its port opened on the chosen COM port.
    radiolink::ProgrammerLink& openLink();
    // Opens the link and runs a transfer over it. An error goes on to the error box and leaves the port
    // closed and the buttons enabled, with "- -" when the port did not open and "AK" when it came later.
    void transfer(const std::function<void(radiolink::ProgrammerLink&)>& body);
    void writeImage(radiolink::ProgrammerLink& link);
    void readImage(radiolink::ProgrammerLink& link);
    // Idle again after a missing byte.
    void showLost();
    void enableButtons();
    // What the user clicked or typed while the exchange held the window is dropped, as it would have
    // reached nothing then.
    void dropInputMadeMeanwhile();
};
