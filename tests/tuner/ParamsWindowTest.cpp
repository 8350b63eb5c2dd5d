// The calibration block in the window: selecting grid cells and fields, copying block and window.
#include "ParamsFixture.h"

#include "platform/Application.h"
#include "platform/Exception.h"

#include <QImage>
#include <functional>
#include <QRadioButton>
#include <QTest>

namespace {

const QColor Aqua(0, 255, 255), Purple(128, 0, 128), Navy(0, 0, 128), White(255, 255, 255);

using ParamsWindow = ParamsFixture;

// The colour a cell of the grid is filled with, away from its text and lines.
QColor cellFill(platform::StringGrid& grid, int col, int row) {
    // The grid is painted into an image, so the check sees the colour as drawn and not a stored
    // property.
    const QImage image = grid.grab().toImage();
    const QRect rect = grid.CellRect(col, row);
    // right() and bottom() are the last pixels inside the rectangle, so the sample lies three
    // pixels in from the bottom right corner.
    return image.pixelColor(rect.right() - 3, rect.bottom() - 3);
}

// Compares palette entries, not painted pixels, and adds the object name because the callers run
// this in loops over the fields.
void expectFieldColors(QLineEdit* edit, const QColor& text, const QColor& base) {
    EXPECT_EQ(edit->palette().color(QPalette::Text), text) << edit->objectName().toStdString();
    EXPECT_EQ(edit->palette().color(QPalette::Base), base) << edit->objectName().toStdString();
}

TEST_F(ParamsWindow, GridCellSelectsItsParameterAndIsDrawnHighlighted) {
    // The connect leaves the line's record empty, so the check at the end counts just what
    // selecting cells would send.
    connect();
    // A field is selected first, so the first grid cell has a field highlight to take away.
    form->Edit15Enter();
    struct Case {
        int col, row, param;
    };
    // Parameters run down the columns, six rows each: column 2, row 4 is 6 + 4 = 10. The other
    // cases are the first and last rows of both columns, where an off-by-one would show.
    for (const Case c : {Case{2, 4, 10}, Case{1, 1, 1}, Case{1, 6, 6}, Case{2, 1, 7}, Case{2, 6, 12}}) {
        form->StringGrid1->SetCurrentCell(c.col, c.row);
        EXPECT_EQ(form->SelectedParam, c.param) << c.col << "," << c.row;
        EXPECT_EQ(form->SelectedCol, c.col);
        EXPECT_EQ(form->SelectedRow, c.row);
        for (QLineEdit* edit : form->paramEdits())
            expectFieldColors(edit, Navy, QApplication::palette(edit).color(QPalette::Base));
    }
    // The remembered cell stays highlighted without the grid's focus; the others are white.
    form->StringGrid1->SetCurrentCell(2, 4);
    form->StringGrid1->clearFocus();
    EXPECT_EQ(cellFill(*form->StringGrid1, 2, 4), Purple);
    // These two cells share the row and the column of the selected one, so a highlight that spread
    // along either would be caught.
    EXPECT_EQ(cellFill(*form->StringGrid1, 1, 4), White);
    EXPECT_EQ(cellFill(*form->StringGrid1, 2, 3), White);
    // Nothing goes to the radio.
    EXPECT_TRUE(line.sent.empty());
}

TEST_F(ParamsWindow, FieldEntrySelectsItsParameterHighlightsItAndForgetsTheGridCell) {
    connect();
    // Qt gives a widget the keyboard focus only in the active window; without this wait hasFocus()
    // could fail for reasons unrelated to the handlers.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const tuner::FieldParam f : tuner::ParamFields) {
        // Each round starts from a selected cell, so the zeros and the row of -1 checked below
        // come from entering the field and are not left over.
        form->StringGrid1->SetCurrentCell(2, 5);
        ASSERT_EQ(form->SelectedCol, 2);
        QLineEdit* edit = field(f.param);
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus()) << "Edit" << f.edit;
        EXPECT_EQ(form->SelectedParam, f.param) << "Edit" << f.edit;
        EXPECT_EQ(form->SelectedCol, 0);
        EXPECT_EQ(form->SelectedRow, 0);
        EXPECT_EQ(form->StringGrid1->Row(), -1);
        EXPECT_TRUE(form->StringGrid1->selectionModel()->selectedIndexes().isEmpty());
        for (QLineEdit* other : form->paramEdits()) {
            // Checking all fields also proves that the one entered in the previous round has lost
            // its highlight.
            const bool entered = other == edit;
            expectFieldColors(other, entered ? Aqua : Navy,
                              entered ? Purple : QApplication::palette(other).color(QPalette::Base));
        }
    }
    // The highlight stays when the field loses the focus; no grid cell is highlighted.
    form->Edit7->setFocus();
    // Edit19 is the field the loop entered last, parameter 18. Edit7 takes the focus without
    // selecting a parameter of its own.
    expectFieldColors(form->Edit19, Aqua, Purple);
    EXPECT_EQ(cellFill(*form->StringGrid1, 2, 5), White);
    EXPECT_EQ(form->SelectedParam, 18);
}

// A filter on the field sees the focus-in after the window's own: the handler has run by then, and
// nothing runs it again afterwards.
TEST_F(ParamsWindow, AFocusInRunsTheFieldsHandlerOnce) {
    // Records the selected parameter at the focus-in, then overwrites it with 0. If the handler
    // ran a second time it would put the field's parameter back, so a 0 that survives means one
    // run.
    struct AfterTheWindow : QObject {
        TForm1* form = nullptr;
        int selected = -1;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::FocusIn) return false;
            selected = form->SelectedParam;
            form->SelectedParam = 0;
            // False lets the event go on to the field, which still has to receive its focus.
            return false;
        }
    } after;
    after.form = form.get();
    connect();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const tuner::FieldParam f : tuner::ParamFields) {
        QLineEdit* edit = field(f.param);
        // A widget that already has the focus gets no focus-in, so the focus is parked on Edit7
        // before each round. The -1 then shows whether the filter saw an event at all.
        form->Edit7->setFocus();
        after.selected = -1;
        edit->installEventFilter(&after);
        edit->setFocus(Qt::TabFocusReason);
        edit->removeEventFilter(&after);
        ASSERT_TRUE(edit->hasFocus()) << "Edit" << f.edit;
        EXPECT_EQ(after.selected, f.param) << "Edit" << f.edit;
        EXPECT_EQ(form->SelectedParam, 0) << "Edit" << f.edit;
    }
}

TEST_F(ParamsWindow, ShowParamsPutsEachValueInItsControl) {
    tuner::ParamValues values{};
    // Parameter p is stored at index p - 1, so it gets 199 + p: parameter 18 shows 217. The
    // largest value, 233, still fits a byte.
    for (int k = 0; k < tuner::ParamCount; ++k)
        values[k] = std::uint8_t(200 + k);
    setBlock(values);
    form->ShowParams();
    for (int p = 1; p <= tuner::ParamCount; ++p) {
        // Parameters 13 to 17 have no control, and shown() would return an empty text for them.
        if (p >= 13 && p <= 17) continue;
        EXPECT_EQ(shown(p), QString::number(199 + p)) << p;
    }
    EXPECT_EQ(form->Edit19->text(), "217"); // DEV, parameter 18
    EXPECT_EQ(form->Edit1->text(), "218");  // CORF, parameter 19
    EXPECT_EQ(form->StringGrid1->Cells(2, 3), "208");
}

TEST_F(ParamsWindow, ReadParamsFromFormTakesEveryControlAndZerosTheFixedOnes) {
    tuner::ParamValues before{};
    // No expected value below is 9, so a parameter that the read skipped would stand out.
    before.fill(9);
    setBlock(before);
    fillWindow();
    // Three texts that are not plain bytes: 300 keeps its low byte, 300 - 256 = 44; -1 wraps to
    // 255; $10 is read as hexadecimal, 16.
    form->StringGrid1->SetCells(1, 2, "300");
    form->Edit5->setText("-1");
    form->Edit19->setText("$10");
    form->ReadParamsFromForm();
    for (int p = 1; p <= tuner::ParamCount; ++p) {
        int expected = p >= 13 && p <= 17 ? 0 : 100 + p;
        if (p == 2) expected = 44;
        if (p == 23) expected = 255;
        if (p == 18) expected = 16;
        EXPECT_EQ(form->Param(p), expected) << p;
    }
    // And back: the shown texts read in again give the same block.
    const tuner::ParamValues read = block();
    form->ShowParams();
    EXPECT_EQ(shown(2), "44");
    form->ReadParamsFromForm();
    EXPECT_EQ(block(), read);
}

// The read goes into the block only when every control converts: the first grid cell, a field in the
// middle and DEV, which is read last, each leave the block as it was.
TEST_F(ParamsWindow, AControlThatDoesNotConvertLeavesTheBlockAsItWas) {
    tuner::ParamValues before{};
    before.fill(9);
    const auto cell = [this](int col, int row) {
        return [this, col, row](const QString& text) { form->StringGrid1->SetCells(col, row, text); };
    };
    // Takes a pointer to member, so the table below can name a field in the same way as a grid
    // cell and set both through one call.
    const auto edit = [this](QLineEdit* TForm1::*field) {
        return [this, field](const QString& text) { (form.get()->*field)->setText(text); };
    };
    const std::pair<const char*, std::function<void(const QString&)>> controls[] = {
        {"grid cell 1, 1", cell(1, 1)}, {"Edit9", edit(&TForm1::Edit9)}, {"Edit19", edit(&TForm1::Edit19)}};
    for (const auto& [name, setText] : controls) {
        SCOPED_TRACE(name);
        // Block and window are both set anew, because the control emptied in the previous round
        // would otherwise fail first. The window shows 100 + p against a block of 9s, so even a
        // partial copy would be seen.
        setBlock(before);
        fillWindow();
        setText("");
        // Stays empty if nothing is thrown, so the comparison below also fails when the empty text
        // is accepted.
        QString error;
        try {
            form->ReadParamsFromForm();
        } catch (const platform::EConvertError& e) {
            error = e.message();
        }
        EXPECT_EQ(error, "'' is not a valid integer value");
        EXPECT_EQ(block(), before);
    }
}

TEST_F(ParamsWindow, ReadStepTakesTheLastCheckedButtonAndKeepsTheStepWhenNoneIs) {
    QRadioButton* buttons[] = {form->RadioButton3, form->RadioButton4, form->RadioButton5,
                               form->RadioButton6, form->RadioButton7, form->RadioButton8};
    const int steps[] = {1, 2, 5, 10, 20, 50};
    // Runs downwards so that the last pass leaves a step of 1, the value the check with no button
    // set relies on.
    for (int i = 5; i >= 0; --i) {
        buttons[i]->setChecked(true);
        form->ReadStep();
        EXPECT_EQ(form->StepSize, steps[i]) << i;
    }
    for (QRadioButton* b : buttons) {
        // Qt does not let the checked button of an exclusive group be unchecked by itself, and the
        // last case needs two buttons checked at once.
        b->setAutoExclusive(false);
        b->setChecked(false);
    }
    form->ReadStep();
    EXPECT_EQ(form->StepSize, 1);
    form->RadioButton5->setChecked(true);
    form->RadioButton7->setChecked(true);
    form->ReadStep();
    // RadioButton5 stands for 5 and RadioButton7 for 20; the later one in the order wins.
    EXPECT_EQ(form->StepSize, 20);
}

TEST_F(ParamsWindow, LinkedPartnerFollowsItsSourceFieldOnly) {
    connect();
    // The partner's text and its byte are listed separately because they can differ: -24 is shown
    // as it is but stored as 256 - 24 = 232, and 269 is stored as 269 - 256 = 13.
    struct Case {
        void (TForm1::*enter)();
        QLineEdit* TForm1::*source;
        const char* text;
        QLineEdit* TForm1::*linked;
        int linkedParam;
        const char* linkedText;
        int linkedValue;
    };
    const Case cases[] = {
        {&TForm1::Edit15Enter, &TForm1::Edit15, "10", &TForm1::Edit13, 29, "-24", 232},
        {&TForm1::Edit9Enter, &TForm1::Edit9, "250", &TForm1::Edit11, 27, "269", 13},
        {&TForm1::Edit10Enter, &TForm1::Edit10, "155", &TForm1::Edit12, 28, "171", 171},
        {&TForm1::Edit16Enter, &TForm1::Edit16, "244", &TForm1::Edit14, 30, "203", 203},
    };
    // The source is the field entered last, so the enter handler must run before the text is
    // applied.
    for (const Case& c : cases) {
        (form.get()->*c.enter)();
        (form.get()->*c.source)->setText(c.text);
        form->ApplyLinkedParams();
        EXPECT_EQ((form.get()->*c.linked)->text(), c.linkedText) << c.linkedParam;
        EXPECT_EQ(form->Param(c.linkedParam), c.linkedValue) << c.linkedParam;
    }
    // The partner itself derives nothing, and a source that does not convert changes nothing.
    form->Edit13->setText("5");
    // A marker: if Edit13 drove Edit15 in return, parameter 31 would no longer be 1.
    form->Param(31) = 1;
    form->Edit13Enter();
    form->ApplyLinkedParams();
    EXPECT_EQ(form->Edit15->text(), "10");
    EXPECT_EQ(form->Param(31), 1);
    form->Edit15Enter();
    form->Edit15->setText("x");
    // Edit13 still shows the 5 typed above while parameter 29 keeps 232 from the first case, so a
    // write to either one would be noticed.
    EXPECT_THROW(form->ApplyLinkedParams(), platform::EConvertError);
    EXPECT_EQ(form->Edit13->text(), "5");
    EXPECT_EQ(form->Param(29), 232);
}

} // namespace
