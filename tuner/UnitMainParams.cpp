// The parameter block in the window, and single-parameter editing.
#include "UnitMain.h"
#include "platform/Colors.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Sleep.h"
#include "tuner/ParamBlock.h"
#include "tuner/ParamExchange.h"

#include <QPainter>
#include <algorithm>

namespace {


const QString NoParamSelected = "Вы не выбрали параметр который хотите менять";
const QString NotConnected = "Вы не подключились к радиостанции!!!";

void setFieldColors(QLineEdit* edit, const QColor& text, const QColor& background) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    edit->setPalette(palette);
}

// The field that shows parameter p, or nullptr for the grid's and the fixed parameters.
QLineEdit* fieldOf(const TForm1& form, int p) {
    const auto edits = form.paramEdits();
    for (std::size_t i = 0; i < tuner::ParamFields.size(); ++i)
        if (tuner::ParamFields[i].param == p) return edits[i];
    return nullptr;
}

} // namespace

void TForm1::setupParams() {
    // The fields start in their normal colours.
    ResetEditColors();
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool&) {
    ResetEditColors();
    SelectedCol = ACol;
    SelectedRow = ARow;
    SelectedParam = static_cast<std::uint8_t>((ACol == 2 ? tuner::GridParamRows : 0) + ARow);
    // The cell remembered before goes back to its normal colours.
    StringGrid1->viewport()->update();
}

void TForm1::StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect,
                                 platform::GridDrawState State) {
    if (ACol < 1 || ARow < 1) return;
    const bool highlighted = State.Focused || (ACol == SelectedCol && ARow == SelectedRow);
    Canvas.fillRect(Rect, highlighted ? platform::clPurple : platform::clWhite);
    Canvas.setPen(highlighted ? platform::clAqua : platform::clNavy);
    Canvas.setFont(StringGrid1->font());
    Canvas.drawText(Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, StringGrid1->Cells(ACol, ARow));
}

namespace {

// Field entry: forget the grid's cell, select the field's parameter and highlight the field.
void enterField(TForm1& form, QLineEdit* edit, int param) {
    form.ClearGridSelection();
    form.ResetEditColors();
    form.SelectedParam = static_cast<std::uint8_t>(param);
    setFieldColors(edit, platform::clAqua, platform::clPurple);
}

} // namespace

void TForm1::Edit1Enter() { enterField(*this, Edit1, 19); }
void TForm1::Edit2Enter() { enterField(*this, Edit2, 20); }
void TForm1::Edit3Enter() { enterField(*this, Edit3, 21); }
void TForm1::Edit4Enter() { enterField(*this, Edit4, 22); }
void TForm1::Edit5Enter() { enterField(*this, Edit5, 23); }
void TForm1::Edit6Enter() { enterField(*this, Edit6, 24); }
void TForm1::Edit9Enter() { enterField(*this, Edit9, 25); }
void TForm1::Edit10Enter() { enterField(*this, Edit10, 26); }
void TForm1::Edit11Enter() { enterField(*this, Edit11, 27); }
void TForm1::Edit12Enter() { enterField(*this, Edit12, 28); }
void TForm1::Edit13Enter() { enterField(*this, Edit13, 29); }
void TForm1::Edit14Enter() { enterField(*this, Edit14, 30); }
void TForm1::Edit15Enter() { enterField(*this, Edit15, 31); }
void TForm1::Edit16Enter() { enterField(*this, Edit16, 32); }
void TForm1::Edit17Enter() { enterField(*this, Edit17, 33); }
void TForm1::Edit18Enter() { enterField(*this, Edit18, 34); }
void TForm1::Edit19Enter() { enterField(*this, Edit19, 18); }

void TForm1::ResetEditColors() {
    const QColor window = QApplication::palette(Edit1).color(QPalette::Base);
    for (QLineEdit* edit : paramEdits()) setFieldColors(edit, platform::clNavy, window);
}

void TForm1::ClearGridSelection() {
    SelectedRow = 0;
    SelectedCol = 0;
    StringGrid1->selectionModel()->clear();
    StringGrid1->viewport()->update();
}

void TForm1::ShowParams() {
    for (int col = 1; col <= tuner::GridParamColumns; ++col)
        for (int row = 1; row <= tuner::GridParamRows; ++row)
            StringGrid1->SetCells(col, row, tuner::ParamText(Param(tuner::GridParam(col, row))));
    const auto edits = paramEdits();
    for (std::size_t i = 0; i < tuner::ParamFields.size(); ++i)
        edits[i]->setText(tuner::ParamText(Param(tuner::ParamFields[i].param)));
}

void TForm1::ReadParamsFromForm() {
    // Into a copy: a control that does not convert ends the read with the block exactly as it was, so the
    // block never holds values that are neither on screen nor in the radio.
    tuner::ParamValues values{};
    const auto param = [&values](int p) -> std::uint8_t& { return values[std::size_t(p - 1)]; };
    for (int col = 1; col <= tuner::GridParamColumns; ++col)
        for (int row = 1; row <= tuner::GridParamRows; ++row)
            param(tuner::GridParam(col, row)) = tuner::ParamValue(StringGrid1->Cells(col, row));
    for (std::size_t i = 0; i < tuner::FixedParamDefaults.size(); ++i)
        param(tuner::FirstFixedParam + int(i)) = tuner::FixedParamDefaults[i];
    // Edit19 (DEV, parameter 18) comes last, over the fixed default.
    const auto edits = paramEdits();
    for (std::size_t i = 0; i < tuner::ParamFields.size(); ++i)
        param(tuner::ParamFields[i].param) = tuner::ParamValue(edits[i]->text());
    std::ranges::copy(values, ParamBlock.begin());
}

void TForm1::ReadStep() {
    const QRadioButton* buttons[] = {RadioButton3, RadioButton4, RadioButton5,
                                     RadioButton6, RadioButton7, RadioButton8};
    for (std::size_t i = 0; i < tuner::StepSizes.size(); ++i)
        if (buttons[i]->isChecked()) StepSize = tuner::StepSizes[i];
}

void TForm1::ApplyLinkedParams() {
    QLineEdit* source = fieldOf(*this, SelectedParam);
    if (!source) return;
    const std::optional<tuner::LinkedValue> linked = tuner::DeriveLinked(SelectedParam, source->text());
    if (!linked) return;
    fieldOf(*this, linked->param)->setText(linked->text);
    Param(linked->param) = linked->value;
}

namespace {

// The single-parameter write of the selected parameter; the number of answers that came.
std::size_t writeSelected(TForm1& form) {
    const auto bytes = tuner::SingleParamWrite(form.SelectedParam, form.Param(form.SelectedParam));
    return tuner::SendAcknowledged(form.LinkPort, bytes);
}

// Steps the selected parameter and writes it; true when the refresh is due.
bool stepSelected(TForm1& form, bool up) {
    form.MemoClear();
    if (form.SelectedParam == 0) {
        form.MemoAdd(NoParamSelected);
        return false;
    }
    form.ReadStep();
    std::uint8_t& value = form.Param(form.SelectedParam);
    value = tuner::StepParam(value, form.StepSize, up);
    form.ShowParams();
    form.ApplyLinkedParams();
    // The refresh follows once the value byte has gone out, answered or not.
    return writeSelected(form) >= 3;
}

} // namespace

void TForm1::BitBtn7Click() {
    if (!stepSelected(*this, true)) return;
    platform::Sleep(200);
    armRefresh();
}

void TForm1::BitBtn8Click() {
    if (!stepSelected(*this, false)) return;
    platform::Sleep(200);
    armRefresh();
}

void TForm1::BitBtn11Click() {
    if (SelectedParam == 0) {
        platform::ShowMessage("Вы не выбрали ячеку, данные которой надо заменить");
        return;
    }
    const QString text = Edit7->text();
    if (text.isEmpty() || text == " ") {
        platform::ShowMessage("Вы не ввели данные");
        return;
    }
    Param(SelectedParam) = tuner::ParamValue(text);
    ShowParams();
    ApplyLinkedParams();
    if (writeSelected(*this) < 4) return;
    armRefresh();
}

void TForm1::FormKeyDown(int& Key, Qt::KeyboardModifiers) {
    if (BitBtn9->isEnabled()) {
        Key = 0;
        MemoClear();
        MemoAdd(NotConnected);
        return;
    }
    if (Key == 13) {
        Key = 0;
        // An error ends the handler in the error box here, with the key consumed.
        platform::Application::guard([this] {
            MemoClear();
            if (SelectedParam == 0) {
                MemoAdd(NoParamSelected);
                return;
            }
            ReadParamsFromForm();
            if (writeSelected(*this) < 4) return;
            ShowParams();
            ApplyLinkedParams();
        });
        return;
    }
    if (Key == 77) {
        Key = 0;
        LinkPort.SendByte(180);
        platform::Sleep(100);
    }
}
