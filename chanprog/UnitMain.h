// The channel programmer's main window: menus, channel table, settings text, template and repeater panels,
// and the state that the other two windows share.
#pragma once

#include "chanprog/ChannelTable.h"
#include "chanprog/KeyFilter.h"
#include "chanprog/RadioImage.h"
#include "platform/Dialogs.h"
#include "ui_UnitMain.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <map>

class QActionGroup;
class QCheckBox;
class QComboBox;
class QPainter;
class TForm1;
class TFormProtokol;

class TFormMain : public QMainWindow, public Ui::TFormMain {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The two other windows of the program; set once by the start-up.
    void attachWindows(TForm1* transfer, TFormProtokol* protocol);
    TForm1* Form1 = nullptr;
    TFormProtokol* FormProtokol = nullptr;

    // Shared state of the channel programmer.
    std::uint8_t DataChecked = 0;
    std::uint8_t SettingsDigitCount = 0;
    chanprog::BandValues Band{};
    chanprog::RadioImage Image{};
    std::uint8_t SelectedRow = 0;
    std::uint8_t SelectedCol = 0;
    std::uint8_t PrevRowCount = 0;
    // The frequency text that a repeater marker displaced, by channel row and the marked column (1 or 2).
    std::map<std::pair<int, int>, QString> SavedRepeaterFreq;

    // Menu separators (not in the layout file: Qt keeps separators nameless there).
    QAction* N6 = nullptr;
    QAction* N21 = nullptr;

    // The plan file dialogs.
    platform::FileDialogOptions SaveDialog1;
    platform::FileDialogOptions OpenDialog1;

    // Caption, band item and band values of a radio type: 0 the 144-174 MHz model, any other the 30-60 MHz one.
    void selectBand(std::uint8_t radioType);
    // Checks the module item of a module type 0 to 4; other values change nothing.
    void checkModuleItem(std::uint8_t moduleType);

    // The channel rows of StringGrid1 (rows 1 .. RowCount-1) with their box states.
    chanprog::ChannelRows tableRows() const;
    // The box of a row in column 12, 14 or 17; nullptr for a row without boxes.
    QCheckBox* checkBox(int col, int row) const;

    // The row count of a new table. What an open list or the in-place editor shows belongs to the old table
    // and goes without being written.
    void setNewTableRowCount(int rowCount);

    // Paints a data cell of StringGrid1: the selected row, the focused cell, the text without inset.
    void StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect, platform::GridDrawState State);

public slots:
    // Start-up and menus.
    void FormCreate();
    void FormActivate();
    void N20Click();
    void N17Click();
    void N22Click();
    void Memo1Change();
    void N3062Click();
    void N3063Click();
    void N3064Click();
    void N3065Click();
    void N10Click();
    void N07300021Click();
    void N12Click();
    void N9Click();
    void N13Click();

    // Channel table, pick lists and check boxes.
    void StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect);
    void StringGrid1KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void ComboBox1Change();
    void ComboBox1Exit();
    void ComboBox2Change();
    void ComboBox2Exit();
    void ComboBox3Change();
    void ComboBox3Exit();
    void ComboBox4Change();
    void ComboBox4Exit();
    void ComboBox5Change();
    void ComboBox5Exit();
    void ComboBox6Change();
    void ComboBox6Exit();
    void ComboBox7Change();
    void ComboBox7Exit();
    void ComboBox8Change();
    void ComboBox8Exit();
    void AddCheckBoxes();
    void AddCheckBoxes_1();
    void AddCheckBoxes_2();
    void clean_previus_buffer();
    void clean_previus_buffer_1();
    void clean_previus_buffer_2();
    void set_checkbox_alignment();
    void set_checkbox_alignment_1();
    void set_checkbox_alignment_2();

    // Template and key filters; a filter that refuses sets Key to 0.
    void N2Click();
    void BitBtn1Click();
    void Edit1KeyPress(QChar& Key);
    void Edit2KeyPress(QChar& Key);
    void Edit3KeyPress(QChar& Key);
    void Edit4KeyPress(QChar& Key);

    // Plan check.
    void N19Click();

    // Plan file.
    void N3Click();
    void N4Click();

    // Repeater marking.
    void N11Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each area wires its own components; defined beside its handlers.
    void setupChannelTable();
    void setupTemplate();
    void setupRepeater();
    void setupPlanFile();
    void bandItemChosen(std::uint8_t radioType);
    // The key filter of a numeric field; empty for any other object.
    chanprog::KeyPressFilter keyFilterOf(QObject* field);
    // Channel table helpers (UnitMainTable.cpp).
    QComboBox* listOfColumn(int col) const;
    std::array<QComboBox*, 8> pickLists() const;
    void listDone(QComboBox* list);
    void makeBoxes(int col, bool checked);
    void putAwayBoxes(int col);
    void layBoxes(int col);
    void layAllBoxes();

    QActionGroup* moduleGroup_ = nullptr;
    QActionGroup* bandGroup_ = nullptr;
    bool activated_ = false;
    bool listClosing_ = false;
};
