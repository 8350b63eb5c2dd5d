// The tuning console's one window: front panel, port, AF-level grid, parameter fields, message window,
// and the state that every area of the console shares.
#pragma once

#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "platform/office/Spreadsheet.h"
#include "radiolink/LinkPort.h"
#include "ui_UnitMain.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

class QLineEdit;
class QPainter;

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    // The port factory is the real serial port unless a test brings a scripted one.
    explicit TForm1(radiolink::PortFactory portFactory = radiolink::serialPortFactory(), QWidget* parent = nullptr);
    ~TForm1() override;

    // Unit-level state of the console.
    QString StationModel;
    std::uint8_t PortNumber = 2;
    std::unique_ptr<platform::IniFile> OptionsIni;
    QString FilePath;
    std::uint8_t SelectedParam = 0;
    int SelectedCol = 0;
    int SelectedRow = 0;
    std::uint8_t StepSize = 1;
    std::uint8_t TimerPhase = 0;
    // The refresh cycle's intervals: a command's first tick comes after the one, its second after the other.
    static constexpr int RefreshFirstTickMs = 800;
    static constexpr int RefreshSecondTickMs = 700;
    // Serial number (0-2), spare (3), processor date (4-7), DAC codes d1-d8 (8-15), ParamBlock (16-49).
    std::array<std::uint8_t, 50> LinkBuffer{};
    static constexpr std::size_t ParamBlockOffset = 16;
    static constexpr int ParamCount = 34;
    // The 34 calibration values; ParamBlock[0] is parameter 1.
    std::span<std::uint8_t, ParamCount> ParamBlock{LinkBuffer.data() + ParamBlockOffset, ParamCount};
    // Parameter p, 1 to 34.
    std::uint8_t& Param(int p) { return ParamBlock[std::size_t(p - 1)]; }

    // The serial link, one port object for the run.
    radiolink::TunerLink LinkPort;

    platform::Timer Timer1;
    platform::FileDialogOptions OpenDialog1;
    // The spreadsheet application of the last "..."; empty until then.
    platform::SpreadsheetApplication ExcelApp;

    // The message window: clears it, adds one centred line.
    void MemoClear();
    void MemoAdd(const QString& line);
    // Adds lines whose blanks line their items up in columns: unwrapped, in a fixed-pitch font small enough
    // for the widest of them to fit the window.
    void MemoAddColumns(const QStringList& lines);
    // Its lines as the user reads them.
    QStringList MemoLines() const;

    // Sends the bytes one at a time, each followed by its reply wait; false at the first reply that does
    // not come (its message box has been shown then), with the bytes after it unsent.
    bool sendWithReplies(std::initializer_list<std::uint8_t> bytes);

    // The seventeen parameter fields in the order Edit1 to Edit6, Edit9 to Edit19.
    std::array<QLineEdit*, 17> paramEdits() const;

    // Paints a cell of StringGrid1 after the grid's own painting.
    void StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect, platform::GridDrawState State);

public slots:
    // Start-up, options file, station choice, COM buttons.
    void FormCreate();
    void FormDestroy();
    void LoadModelDefaults();
    void BitBtn22Click();
    void RadioButton1Click();
    void RadioButton2Click();

    // Connection.
    void BitBtn9Click();
    void BitBtn10Click();
    void EnableControls();
    void DisableControls();

    // Front panel, readings, timer.
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void BitBtn19Click();
    void BitBtn14Click();
    void BitBtn16Click();
    void BitBtn17Click();
    void BitBtn18Click();
    void BitBtn20Click();
    void Timer1Timer();
    void CheckBox1Click();
    void ShowDacValues();
    void BitBtn5Click();
    void Button1Click();
    void BitBtn13Click();
    void BitBtn12Click();

    // Parameter block: grid and field selection, block and window copied into each other.
    void StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect);
    void Edit1Enter();
    void Edit2Enter();
    void Edit3Enter();
    void Edit4Enter();
    void Edit5Enter();
    void Edit6Enter();
    void Edit9Enter();
    void Edit10Enter();
    void Edit11Enter();
    void Edit12Enter();
    void Edit13Enter();
    void Edit14Enter();
    void Edit15Enter();
    void Edit16Enter();
    void Edit17Enter();
    void Edit18Enter();
    void Edit19Enter();
    void ResetEditColors();
    void ClearGridSelection();
    void ShowParams();
    void ReadParamsFromForm();
    void ReadStep();
    void ApplyLinkedParams();

    // Single-parameter editing. Key is a Windows key code (13 Enter, 65-90 the letters); 0 consumes it.
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn11Click();
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);

    // Block write and read, last-write file, number series.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn15Click();
    void BitBtn21Click();
    void BitBtn23Click();

    // Spreadsheet report.
    void SpeedButton1Click();
    void BitBtn24Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each area wires its own components; defined beside its handlers.
    void setupParams();
    void setupReport();
    // Sends a front-panel command byte and arms the refresh.
    void frontPanelCommand(std::uint8_t byte);
    void armRefresh();
    // Ends the refresh cycle: no tick is due any more.
    void stopRefresh();
    // "Чтение" on again, with its caption: a read that came up short left "Нет чтения" on it.
    void enableRead();

    bool resendingKey_ = false;
};
