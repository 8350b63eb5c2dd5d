// The whole block: "Запись", "Чтение", "Переписать ряд", "Восстановить", "Обновить".
#include "ParamsFixture.h"

#include "tuner/OprosFile.h"

#include <QFile>
#include <QTest>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixture for the tests that move the whole block. The last-write file outlives a test, so it is
// removed first; opros() giving "missing" then proves that nothing in this test wrote it.
struct Block : ParamsFixture {
    void SetUp() override {
        ParamsFixture::SetUp();
        QFile::remove(tuner::OprosFilePath());
    }
    static QByteArray opros() {
        QFile file(tuner::OprosFilePath());
        if (!file.open(QIODevice::ReadOnly)) return "missing";
        return file.readAll();
    }
    static void setOpros(const QByteArray& bytes) {
        QFile file(tuner::OprosFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The window's block as the block write sends it.
    Bytes blockWrite() const {
        // The braces make a vector with the single command byte 60, not 60 zero bytes; the 34
        // values follow, 35 bytes in all.
        Bytes bytes{60};
        for (std::uint8_t v : form->ParamBlock)
            bytes.push_back(v);
        return bytes;
    }
    void expectShown(const tuner::ParamValues& values) const {
        for (int p = 1; p <= tuner::ParamCount; ++p) {
            // Parameters 13 to 17 are not compared with a control; a write from the window sends
            // them as 0.
            if (p >= 13 && p <= 17) continue;
            EXPECT_EQ(shown(p), QString::number(values[p - 1])) << p;
        }
    }
    // Steps of 3 keep neighbours apart, so a shifted or swapped value shows. Base 10 gives 10, 13
    // and so on up to 109; a base above 156 would wrap round in the byte.
    static tuner::ParamValues distinct(int base) {
        tuner::ParamValues values{};
        for (int k = 0; k < tuner::ParamCount; ++k)
            values[k] = std::uint8_t(base + 3 * k);
        return values;
    }
};

TEST_F(Block, WriteSendsTheWindowAndKeepsItInTheLastWriteFile) {
    connect();
    fillWindow();
    form->Edit1->setText("300");
    form->Param(14) = 9; // a block read may have put something there
    form->BitBtn1->click();
    Bytes expected{60};
    // Parameter p holds 100 + p, with two exceptions. 13 to 17 go out as 0 even though 14 was just
    // set to 9, and 19, fed with 300, keeps its low byte: 300 - 256 = 44.
    for (int p = 1; p <= tuner::ParamCount; ++p)
        expected.push_back(p >= 13 && p <= 17 ? 0 : p == 19 ? 44 : 100 + p);
    EXPECT_EQ(line.sent, expected);
    EXPECT_TRUE(form->BitBtn1->isEnabled());
    QByteArray file;
    // The file holds the values without the command byte, one decimal number a line, so counting
    // starts at 1.
    for (std::size_t i = 1; i < expected.size(); ++i)
        file += QByteArray::number(expected[i]) + "\r\n";
    EXPECT_EQ(opros(), file);
    const QList<QByteArray> lines = opros().split('\n');
    EXPECT_EQ(lines[12], "0\r");
    EXPECT_EQ(lines[16], "0\r");
    EXPECT_EQ(lines[17], "118\r"); // DEV
    EXPECT_EQ(lines[18], "44\r");  // CORF
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
}

TEST_F(Block, WriteToASilentRadioStopsKeepsTheButtonOffAndTheFileAsItWas) {
    connect();
    fillWindow();
    setOpros("1\r\n");
    // No answer at all, a stop in the middle, and the last byte alone unanswered. The byte after
    // the last answer is still sent, hence answers + 1. Even with 34 of 35 answers the file keeps
    // its old line, so it is written only after the last one.
    for (std::size_t answers : {std::size_t(0), std::size_t(20), std::size_t(34)}) {
        radio.reset();
        radio.sendLimit = answers;
        line.sent.clear();
        support::UiRecorder::instance().clear();
        // The failed pass before left the button disabled, and click() does nothing on a disabled
        // button.
        form->BitBtn1->setEnabled(true);
        form->BitBtn1->click();
        EXPECT_EQ(line.sent.size(), answers + 1) << answers;
        EXPECT_EQ(events(), QStringList{replyLost()}) << answers;
        EXPECT_FALSE(form->BitBtn1->isEnabled()) << answers;
        EXPECT_EQ(opros(), "1\r\n") << answers;
    }
}

TEST_F(Block, WriteWithAFieldThatIsNoNumberSendsNothingAndLeavesTheButtonOn) {
    connect();
    fillWindow();
    // Column 2, row 6 is parameter 12. The window is converted before the first byte goes out, so
    // the error leaves the line, the button and the file as they were.
    form->StringGrid1->SetCells(2, 6, "");
    form->BitBtn1->click();
    EXPECT_EQ(events(), QStringList{"error:'' is not a valid integer value"});
    EXPECT_TRUE(line.sent.empty());
    EXPECT_TRUE(form->BitBtn1->isEnabled());
    EXPECT_EQ(opros(), "missing");

    // The field put right, the next press writes.
    form->StringGrid1->SetCells(2, 6, "1");
    form->BitBtn1->click();
    EXPECT_EQ(line.sent.size(), 35u);
    EXPECT_NE(opros(), "missing");
}

TEST_F(Block, ReadDiscardsStaleBytesTakesTheBlockAndTheStationTypeAndShowsThem) {
    connect();
    radio.block = distinct(10);
    radio.stationType = 3;
    // Left in the buffer, this byte would count as the first value and move the whole block by one
    // place.
    line.input.push_back(0x77); // a front-panel answer nobody took
    form->BitBtn2->click();
    // 70 asks for the block; the other three bytes are the station type query, sent once the block
    // is in.
    EXPECT_EQ(line.sent, (Bytes{70, 170, 20, 97}));
    ASSERT_GE(line.log.size(), 3);
    EXPECT_EQ(line.log.mid(0, 3), (QStringList{"discard:rx", "discard:tx", "send:70"}));
    EXPECT_EQ(block(), radio.block);
    expectShown(radio.block);
    EXPECT_EQ(form->ComboBox1->currentIndex(), 3);
    EXPECT_TRUE(form->BitBtn2->isEnabled());
    EXPECT_EQ(form->BitBtn2->text(), "Чтение");
    EXPECT_EQ(pauses, std::vector<unsigned>{200});
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();

    // A type the list has no item for leaves no item selected.
    radio.stationType = 9;
    form->BitBtn2->click();
    EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
}

TEST_F(Block, ReadThatGetsPartOfTheBlockChangesNothingAndTheNextConnectGivesTheButtonBackUnderItsCaption) {
    connect();
    fillWindow();
    // Brings the block in line with the window, so that both can be compared with the same values
    // afterwards.
    form->ReadParamsFromForm();
    const tuner::ParamValues before = block();
    radio.block = distinct(1);
    radio.blockBytes = 20;
    form->BitBtn2->click();
    EXPECT_EQ(form->BitBtn2->text(), "Нет чтения");
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    // After 20 of 34 values the read gives up, so the station type query is not begun. The
    // button's caption reports it, not a message box.
    EXPECT_EQ(line.sent, Bytes{70});
    EXPECT_EQ(block(), before);
    expectShown(before);
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();

    // A refresh whose DAC reading gets no answer gives "Подключиться" back; the new connect gives the
    // button back with its own caption, and a complete read keeps it.
    form->CheckBox1->setChecked(true);
    form->Timer1Timer();
    ASSERT_TRUE(form->BitBtn9->isEnabled());
    connect();
    EXPECT_TRUE(form->BitBtn2->isEnabled());
    EXPECT_EQ(form->BitBtn2->text(), "Чтение");
    radio.blockBytes = tuner::ParamCount;
    form->BitBtn2->click();
    EXPECT_EQ(block(), radio.block);
    EXPECT_TRUE(form->BitBtn2->isEnabled());
    EXPECT_EQ(form->BitBtn2->text(), "Чтение");
}

TEST_F(Block, ReadWhoseStationTypeQueryGoesUnansweredChangesNothing) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    const tuner::ParamValues before = block();
    radio.block = distinct(2);
    radio.stationType = 1;
    // The block, then 0 to 3 of the four query answers.
    for (std::size_t answers = 0; answers < 4; ++answers) {
        radio.reset();
        // The block itself arrives whole in each pass; it still must not be taken over, because
        // the type is missing.
        radio.sendLimit = tuner::ParamCount + answers;
        line.sent.clear();
        support::UiRecorder::instance().clear();
        form->BitBtn2->setEnabled(true);
        form->BitBtn2->click();
        EXPECT_EQ(events(), QStringList{replyLost()}) << answers;
        // The last query byte has two answers. With 0, 1, 2 and 3 answers the bytes sent are 2, 3,
        // 4 and 4, counting the 70.
        EXPECT_EQ(line.sent.size(), std::min<std::size_t>(answers + 2, 4)) << answers;
        EXPECT_FALSE(form->BitBtn2->isEnabled()) << answers;
        EXPECT_EQ(form->BitBtn2->text(), "Чтение") << answers;
        EXPECT_EQ(block(), before) << answers;
        expectShown(before);
        EXPECT_EQ(form->ComboBox1->currentIndex(), -1) << answers;
    }
}

TEST_F(Block, RewriteRowFillsTheRememberedColumnAndWritesTheBlock) {
    connect();
    fillWindow();
    setOpros("5\r\n");
    // Just the column counts: choosing row 4 still fills rows 1 to 6 of column 1, which are
    // parameters 1 to 6. Column 2 holds 7 to 12, so 107 stays in parameter 7.
    form->StringGrid1->SetCurrentCell(1, 4);
    form->Edit7->setText("90");
    form->TimerPhase = 0;
    form->BitBtn15->click();
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(form->StringGrid1->Cells(1, row), "90") << row;
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(form->Param(p), 90) << p;
    EXPECT_EQ(form->Param(7), 107);
    EXPECT_EQ(line.sent, blockWrite());
    EXPECT_EQ(line.sent.size(), 35u);
    EXPECT_TRUE(form->BitBtn15->isEnabled());
    // A completed row write starts the refresh timer and leaves the phase as it was. Unlike
    // BitBtn1, it does not touch the last-write file, which keeps its 5.
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(form->TimerPhase, 0);
    EXPECT_EQ(opros(), "5\r\n");

    // Column 2, text taken as it stands.
    form->StringGrid1->SetCurrentCell(2, 1);
    // The dollar sign marks hexadecimal: the cell keeps the text $1F while the block gets 31.
    form->Edit7->setText("$1F");
    form->BitBtn15->click();
    EXPECT_EQ(form->StringGrid1->Cells(2, 6), "$1F");
    EXPECT_EQ(form->Param(12), 31);
}

TEST_F(Block, RewriteRowWithoutARememberedCellDoesNothing) {
    connect();
    fillWindow();
    form->StringGrid1->SetCurrentCell(1, 4);
    // Entering another field forgets the cell, although column 1, row 4 was chosen just before.
    form->Edit3Enter();
    form->Edit7->setText("90");
    form->BitBtn15->click();
    EXPECT_TRUE(line.sent.empty());
    EXPECT_TRUE(form->BitBtn15->isEnabled());
    EXPECT_EQ(form->StringGrid1->Cells(1, 4), "104");
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(Block, RewriteRowWithTextThatIsNoNumberKeepsItsButtonAndAMissingAnswerLosesItUntilTheNextConnect) {
    connect();
    fillWindow();
    form->StringGrid1->SetCurrentCell(2, 2);
    // Text that does not convert is found before anything is sent, so the button stays on; an
    // answer lost during the write below leaves it off.
    form->Edit7->setText("");
    form->BitBtn15->click();
    EXPECT_EQ(events(), QStringList{"error:'' is not a valid integer value"});
    EXPECT_TRUE(line.sent.empty());
    EXPECT_TRUE(form->BitBtn15->isEnabled());

    form->Edit7->setText("1");
    radio.sendLimit = 10;
    support::UiRecorder::instance().clear();
    form->BitBtn15->click();
    EXPECT_EQ(events(), QStringList{replyLost()});
    EXPECT_EQ(line.sent.size(), 11u);
    EXPECT_FALSE(form->BitBtn15->isEnabled());
    EXPECT_FALSE(form->Timer1.Enabled());

    form->BitBtn10Click();
    connect();
    EXPECT_TRUE(form->BitBtn15->isEnabled());
}

TEST_F(Block, RestoreLoadsTheLastWriteFileAndShowsItWithoutSending) {
    connect();
    fillWindow();
    form->BitBtn1->click();
    const tuner::ParamValues written = block();
    // The block gets other values first, so that what is shown afterwards can have come from the
    // file alone.
    setBlock(distinct(0));
    form->ShowParams();
    line.sent.clear();
    form->BitBtn21->click();
    EXPECT_EQ(block(), written);
    expectShown(written);

    // A file of 30 lines: the last four read as 0.
    QByteArray thirty;
    for (int k = 1; k <= 30; ++k)
        thirty += QByteArray::number(k) + "\r\n";
    setOpros(thirty);
    form->BitBtn21->click();
    for (int p = 1; p <= tuner::ParamCount; ++p)
        EXPECT_EQ(form->Param(p), p <= 30 ? p : 0) << p;
    EXPECT_EQ(form->Edit15->text(), "0");
    EXPECT_TRUE(line.sent.empty());
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
}

TEST_F(Block, RestoreErrorsShowTheFileErrorAndChangeNothing) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    const tuner::ParamValues before = block();
    form->BitBtn21->click();
    EXPECT_EQ(events(), QStringList{"error:File not found"});
    EXPECT_EQ(block(), before);

    // The two good lines before the bad one must not reach parameters 1 and 2: the block changes
    // only when the whole file converts.
    setOpros("7\r\n8\r\nfive\r\n");
    support::UiRecorder::instance().clear();
    form->BitBtn21->click();
    EXPECT_EQ(events(), QStringList{"error:Invalid numeric input"});
    EXPECT_EQ(block(), before);
    expectShown(before);
    // The file is not kept open: it can be replaced at once.
    EXPECT_TRUE(QFile::remove(tuner::OprosFilePath()));
}

TEST_F(Block, UpdateTakesANumberSeriesOfExactly102Characters) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    const tuner::ParamValues before = block();
    // 102 is three digits for each of 34 parameters. One character less, one more, none, and a
    // short text that is no number all get the same message.
    for (const QString& text : {QString(101, '1'), QString(103, '1'), QString(), QString("Файл открыт")}) {
        support::UiRecorder::instance().clear();
        form->Edit20->setText(text);
        form->BitBtn23->click();
        EXPECT_EQ(events(), QStringList{"message:Вы ввели не все цифры"}) << text.size();
        EXPECT_EQ(block(), before);
    }
    support::UiRecorder::instance().clear();
    form->Edit20->setText(QString(102, '0'));
    form->BitBtn23->click();
    EXPECT_EQ(block(), tuner::ParamValues{});
    expectShown(tuner::ParamValues{});

    const tuner::ParamValues series = distinct(7);
    form->Edit20->setText(tuner::NumberSeries(series));
    form->BitBtn23->click();
    EXPECT_EQ(block(), series);
    expectShown(series);
    EXPECT_TRUE(line.sent.empty());
    EXPECT_TRUE(events().isEmpty()) << events().join("|").toStdString();
    // Update changes the block and the window, but neither sends nor writes the last-write file.
    EXPECT_EQ(opros(), "missing");
}

// A series or a window that does not convert all through leaves the block exactly as it was, so the
// report still writes the block from before.
TEST_F(Block, ASeriesOrAWindowThatIsNoNumberPartWayLeavesTheBlockAsItWas) {
    connect();
    fillWindow();
    form->ReadParamsFromForm();
    const tuner::ParamValues before = block();
    // 6 + 3 + 93 characters make 102, so the length check passes and the third group is the one
    // that fails, behind the good 001 and 002.
    form->Edit20->setText("001002" + QString("0a3") + QString(93, '9'));
    form->BitBtn23->click();
    EXPECT_EQ(events(), QStringList{"error:'0a3' is not a valid integer value"});
    EXPECT_EQ(block(), before);
    expectShown(before);

    // The window read of "Запись", "Переписать ряд" and Enter: the third grid cell, a field in the middle
    // and DEV, which is read last. The window shows other values than the block, so a read that took the
    // controls before the failing one would show in the block.
    struct Case {
        const char* what;
        QAbstractButton* button; // nullptr: Enter
        QLineEdit* field;        // nullptr: the third grid cell
    };
    const Case cases[] = {{"Запись, the third grid cell", form->BitBtn1, nullptr},
                          {"Переписать ряд, POW_5", form->BitBtn15, form->Edit9},
                          {"Enter, DEV", nullptr, form->Edit19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillWindow(50);
        if (c.field) c.field->setText("0a3");
        else form->StringGrid1->SetCells(1, 3, "0a3");
        // The row rewrite needs a remembered cell and a text that converts, or it would stop for
        // another reason than the bad field. Column 2 leaves the bad cell in column 1 alone.
        form->StringGrid1->SetCurrentCell(2, 1);
        form->Edit7->setText("44");
        support::UiRecorder::instance().clear();
        if (c.button) c.button->click();
        else QTest::keyClick(form->Edit1, Qt::Key_Return);
        EXPECT_EQ(events(), QStringList{"error:'0a3' is not a valid integer value"});
        EXPECT_EQ(block(), before);
        EXPECT_EQ(tuner::NumberSeries(form->ParamBlock), tuner::NumberSeries(before));
        EXPECT_TRUE(line.sent.empty());
    }
}

} // namespace
