// "Запись в файл" and "Чтение файла" through the main window, the file dialogs answered by the recorder.
#include "TableFixture.h"
#include "chanprog/PlanFile.h"
#include "platform/SystemTexts.h"
#include "platform/TextFile.h"
#include "support/RealDialogs.h"
#include "support/ReadOnlyFile.h"
#include "support/UiRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chanprog;
using support::UiRecorder;

namespace {

// Hand-written files put the Тип and ТипВУ keys under this section, while files about channels
// alone leave it out.
const QString SectionLine = "[Общие установки]";

// The header row of a table read from a plan file: the table's titles, column 2 with a title of its own.
const QStringList PlanHeader = [] {
    QStringList titles;
    for (QStringView title : ColumnTitles)
        titles << title.toString();
    // The window's own title is " Tx, кГц" and differs just in the case of the last letter. Column
    // 2 of the header row therefore tells whether a read went through: cancelled and refused reads
    // are checked for the small letter, completed ones for this list.
    titles[2] = " Tx, кГЦ";
    return titles;
}();

// Fixture that drives the save and load menu items of the main window without a user. Dialog
// answers go into the recorder beforehand and events are read from it afterwards, while plan files
// go to a temporary directory that Qt removes with the fixture object.
struct PlanFileWindow : support::TableWindow {
    QString path(const QString& name = "plan.ini") const { return dir.filePath(name); }
    // Successive calls write the same plan.ini, so a test that loops over cases has to load one
    // file before it makes the next.
    QString fileOf(const QStringList& lines) const {
        platform::SaveLinesToFile(lines, path());
        return path();
    }
    // The menu items as the operator chooses them, the dialog answered with a file name or "" for a cancel.
    void save(const QString& answer) {
        // Assigning a new list instead of appending drops an answer that an earlier call left
        // unused.
        ui.fileAnswers = {answer};
        main.N3->trigger();
    }
    void load(const QString& answer) {
        ui.fileAnswers = {answer};
        main.N4->trigger();
    }
    // A template plan of n channels.
    void makePlan(int n) {
        // The channel count has to be in Edit1 before BitBtn1Click builds the table, which gets
        // one row more than n for the header. A failed ASSERT leaves just this helper, not the
        // calling test. The final clear drops the events of the build, so later checks of
        // ui.messages() see the file operation alone.
        main.N2Click();
        main.Edit1->setText(QString::number(n));
        main.BitBtn1Click();
        ASSERT_EQ(main.StringGrid1->RowCount(), n + 1);
        ui.clear();
    }
    // An empty memo gives one empty string, not an empty list, because split keeps empty parts.
    QStringList memoLines() const { return main.Memo1->toPlainText().split('\n'); }
    QStringList headerRow() const {
        QStringList titles;
        for (int c = 0; c < ColumnCount; ++c)
            titles << main.StringGrid1->Cells(c, 0);
        return titles;
    }
    // Rows whose slots hold a box in each of the three columns.
    int rowsWithBoxes() const {
        // The loop covers all the slots up to MaxChannels instead of the current row count, so
        // boxes left over from a longer table are counted too. A row with one or two of its three
        // boxes is not counted.
        int rows = 0;
        for (int r = 1; r <= MaxChannels; ++r)
            if (main.checkBox(ScanColumn, r) && main.checkBox(IdToneColumn, r) &&
                main.checkBox(ActiveColumn, r))
                ++rows;
        return rows;
    }

    UiRecorder& ui = UiRecorder::instance();
    QTemporaryDir dir;
};

TEST_F(PlanFileWindow, DialogsProposeThePlanFileAndAskBeforeReplacingOne) {
    save("");
    EXPECT_EQ(ui.events, QStringList{"save:Сохранение данных радиостанции на диск"});
    // A copy is needed here, as the load below makes the recorder hold the options of the open
    // dialog.
    const platform::FileDialogOptions s = ui.lastFileDialog;
    EXPECT_EQ(s.fileName, "T70K_10.ini");
    EXPECT_EQ(s.filter, "Файлы(*.ini)");
    EXPECT_EQ(s.pattern, "*.ini");
    EXPECT_EQ(s.initialDir, QDir::homePath());
    EXPECT_EQ(s.defaultExt, "ini");
    EXPECT_TRUE(s.overwritePrompt);
    EXPECT_TRUE(s.createPrompt);

    load("");
    EXPECT_EQ(ui.events.last(), "open:");
    const platform::FileDialogOptions o = ui.lastFileDialog;
    // Unlike the save dialog, which offers T70K_10.ini, the open dialog starts with no name.
    EXPECT_EQ(o.fileName, "");
    EXPECT_EQ(o.filter, "Файлы(*.ini)");
    EXPECT_EQ(o.pattern, "*.ini");
    EXPECT_EQ(o.initialDir, QDir::homePath());
}

// The real dialogs: the filter reads as the plan file's filter text, and a name typed with a bare trailing
// dot gets the extension after that dot.
TEST_F(PlanFileWindow, QtFileDialogsShowTheFilterTextAndATrailingDotTakesTheExtension) {
    makePlan(2);
    // A mark to recognise the plan by when it is read back further down.
    main.StringGrid1->SetCells(0, 2, "42");
    // The handler captures these by reference, so it types whatever name was assigned last before
    // a menu item is triggered.
    QString typed;
    QStringList filters, shownFilters, boxes;
    support::RealDialogs real;
    real.onModal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            filters << dialog->nameFilters();
            if (auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo")) shownFilters << combo->currentText();
            // The typed names are relative, so the dialog has to stand in the temporary directory
            // before Return is pressed.
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // The save dialog already holds its proposed name, and the keys would otherwise be
            // added to it.
            name->clear();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
            // A dialog left open would keep its modal loop running and the test would never return
            // from trigger().
            if (dialog->isVisible()) dialog->reject(); // a name that it would not take
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (!yes) yes = box->button(QMessageBox::Ok);
            if (yes) yes->click();
            else box->close();
        }
    });

    typed = "plan.";
    main.N3->trigger();
    // The whole listing is compared, which rules out a file named "plan." or "plan..ini" beside
    // the expected one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.ini"});

    // Three channels give 4 rows, so the count of 3 after the load can come just from the
    // two-channel file.
    makePlan(3);
    typed = "plan.ini";
    main.N4->trigger();
    EXPECT_EQ(main.StringGrid1->RowCount(), 3);
    EXPECT_EQ(main.StringGrid1->Cells(0, 2), "42");

    EXPECT_EQ(filters, (QStringList{"Файлы(*.ini)", "Файлы(*.ini)"}));
    EXPECT_EQ(shownFilters, filters);
    // The one box is the create prompt for the new file; reading the existing file adds none.
    EXPECT_EQ(boxes,
              QStringList{dir.filePath("plan.ini") + "\n" + platform::SystemText("This file does not exist.\nCreate the file?")});
}

TEST_F(PlanFileWindow, CancelledDialogsChangeNothing) {
    makePlan(3);
    main.StringGrid1->SetCells(1, 2, "РЕТР_ПП");
    // Set by hand, because a completed read resets it to 0 and the cancelled one must not.
    main.DataChecked = 1;
    const ChannelRows rows = main.tableRows();
    const QString memo = main.Memo1->toPlainText();

    save("");
    load("");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(main.tableRows(), rows);
    EXPECT_EQ(main.Memo1->toPlainText(), memo);
    EXPECT_EQ(main.DataChecked, 1);
    EXPECT_EQ(main.StringGrid1->Cells(2, 0), " Tx, кГц");
    EXPECT_EQ(ui.messages(), QStringList{});
}

TEST_F(PlanFileWindow, WrittenPlanReadsBackWithItsCellsBoxesAndTypes) {
    // Model and module are chosen before the table is made, since a band choice afterwards would
    // put its boxes away.
    main.N3062Click();
    main.N12Click();
    makePlan(4);
    main.StringGrid1->SetCells(1, 1, "РЕТР_ПП");
    main.StringGrid1->SetCells(2, 3, "РЕТР_ПР");
    main.StringGrid1->SetCells(3, 2, "67,0");
    main.StringGrid1->SetCells(13, 4, "12,5");
    main.checkBox(ScanColumn, 2)->setChecked(false);
    main.checkBox(IdToneColumn, 3)->setChecked(true);
    main.checkBox(ActiveColumn, 4)->setChecked(false);
    const ChannelRows rows = main.tableRows();
    QStringList settings = memoLines();
    ASSERT_EQ(settings.size(), 26);
    // These lines are in the memo when it is saved but not in the settings copy taken above. The
    // comparison after the read shows that neither the comment nor the unknown key comes back.
    main.Memo1->appendPlainText("; note\nother=1");
    save(path("plan"));
    ASSERT_TRUE(QFile::exists(path("plan.ini"))) << "a name without extension gets .ini";

    // Model, module, row count and check state are all set to something other than what was saved,
    // so the values found after the load must come from the file.
    main.N3063Click();
    main.N10Click();
    makePlan(7);
    main.DataChecked = 1;
    load(path("plan.ini"));

    EXPECT_EQ(ui.messages(), QStringList{});
    EXPECT_EQ(main.tableRows(), rows);
    EXPECT_EQ(main.Image.RadioType, 1);
    EXPECT_EQ(main.Image.ModuleType, 2);
    EXPECT_TRUE(main.N3062->isChecked());
    EXPECT_TRUE(main.N12->isChecked());
    EXPECT_EQ(main.windowTitle(), "Тевлар 5Т-68");
    // The text built by a read has a serial number line behind the section line, which the
    // template lacks: 26 lines become 27.
    settings.insert(1, "Серийный номер=100000");
    EXPECT_EQ(memoLines(), settings);
    EXPECT_EQ(headerRow(), PlanHeader);
    EXPECT_EQ(main.DataChecked, 0);
    EXPECT_EQ(main.PrevRowCount, 5);
    // The three extra rows of the seven-channel table must have lost their boxes.
    EXPECT_EQ(rowsWithBoxes(), 4);
    EXPECT_TRUE(main.Panel1->isVisible());
    EXPECT_TRUE(main.Memo1->isVisible());
    EXPECT_TRUE(main.StringGrid1->isVisible());
}

TEST_F(PlanFileWindow, ReadSelectsTheModelByTheFileTypeAndKeepsTheTypeRead) {
    // Type 0 selects the 144-174 MHz model, 1 and 2 the 30-60 MHz one. Types 5 and 255 leave the
    // model that was set before, yet the number itself is kept in the image. 256 arrives as 0, its
    // low byte, and a file with no type key also counts as 0. Where the file decides, the menu
    // first selects the opposite model, so a read that changed nothing would fail.
    struct Case {
        const char* typeLine; // nullptr: no such key
        int before;           // radio type chosen in the menu before the read
        int radioType;
        int model; // 0: the 144-174 MHz model, 1: the 30-60 MHz one
    } cases[] = {
        {"Тип=0", 1, 0, 0}, {"Тип=1", 0, 1, 1},     {"Тип=2", 0, 2, 1},   {"Тип=5", 1, 5, 1},
        {"Тип=5", 0, 5, 0}, {"Тип=255", 1, 255, 1}, {"Тип=256", 1, 0, 0}, {nullptr, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so the case without a key gets a
        // name of its own.
        const std::string name = c.typeLine ? c.typeLine : "no type";
        if (c.before == 0)
            main.N3063Click();
        else
            main.N3062Click();
        QStringList lines{SectionLine};
        if (c.typeLine) lines << c.typeLine;
        load(fileOf(lines));
        EXPECT_EQ(main.Image.RadioType, c.radioType) << name;
        EXPECT_EQ(main.windowTitle(), c.model == 0 ? "Тевлар 5Т-70" : "Тевлар 5Т-68") << name;
        EXPECT_EQ(main.N3063->isChecked(), c.model == 0) << name;
        EXPECT_EQ(main.N3062->isChecked(), c.model == 1) << name;
        EXPECT_EQ(main.Band, c.model == 0 ? Band144_174 : Band30_60) << name;
        EXPECT_EQ(main.Edit2->text(), c.model == 0 ? "140000" : "30000") << name;
        EXPECT_TRUE(main.StringGrid1->isVisible()) << name;
    }
}

TEST_F(PlanFileWindow, ReadChecksTheModuleItemOfTheFileModuleType) {
    // The position in this array is the module type in the file: 0 belongs to N10, 3 to N9.
    // Reordering the entries breaks the test.
    QAction* TFormMain::*items[] = {&TFormMain::N10, &TFormMain::N07300021, &TFormMain::N12, &TFormMain::N9,
                                    &TFormMain::N13};
    for (int m = 0; m < 5; ++m) {
        load(fileOf({SectionLine, QString("ТипВУ=%1").arg(m)}));
        EXPECT_TRUE((main.*items[m])->isChecked()) << m;
        EXPECT_EQ(main.Image.ModuleType, m);
    }
    // Type 7 has no menu item. The image keeps the number and the item chosen here stays checked.
    main.N9Click();
    load(fileOf({SectionLine, "ТипВУ=7"}));
    EXPECT_EQ(main.Image.ModuleType, 7);
    EXPECT_TRUE(main.N9->isChecked());
}

TEST_F(PlanFileWindow, ReadReplacesALongerTableAndItsBoxes) {
    makePlan(10);
    // Section [3] has no channel number, so reading stops there and [4] is not reached although it
    // has one. Two channels and the header make 3 rows.
    load(fileOf(
        {"[1]", "Номер=1", "Сканировать=Нет", "[2]", "Номер=2", "Id_Тон=да", "[3]", "[4]", "Номер=4"}));
    EXPECT_EQ(main.StringGrid1->RowCount(), 3);
    EXPECT_EQ(main.PrevRowCount, 3);
    EXPECT_EQ(rowsWithBoxes(), 2);
    EXPECT_EQ(boxesInView().size(), 6);
    const ChannelRows rows = main.tableRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Cells[0], "1");
    EXPECT_EQ(rows[1].Cells[0], "2");
    // A cleared box is written as "нет". "Нет" with a capital letter is a different text and loads
    // as checked, while an absent key loads as unchecked, as for Scan in the second row.
    EXPECT_TRUE(rows[0].Scan);
    EXPECT_FALSE(rows[1].Scan);
    EXPECT_TRUE(rows[1].IdTone);
    EXPECT_FALSE(rows[0].Active);
    // The file gives no Tx_Off, so the column takes its default text.
    EXPECT_EQ(rows[0].Cells[15], "Норм");
}

// The list that the shorter table opens over its last row shows the old table's text; the read puts it away
// unwritten, so the row keeps what the file holds.
TEST_F(PlanFileWindow, ReadPutsAwayTheListThatTheOldTableLeftOpen) {
    makePlan(10);
    // This text lies in the row that becomes the last one after the read, and it differs from the
    // value in the file.
    main.StringGrid1->SetCells(15, 3, "OFF");
    click(15, 10);
    ASSERT_TRUE(main.ComboBox8->isVisible());
    load(fileOf({"[1]", "Номер=1", "[2]", "Номер=2", "[3]", "Номер=3", "Tx_Off=Норм"}));
    EXPECT_EQ(main.StringGrid1->Row(), 3);
    EXPECT_FALSE(main.ComboBox8->isVisible());
    // Going to another cell is the moment when a list still in place could write its old text, so
    // the cell is checked after this click.
    click(0, 1);
    EXPECT_EQ(main.StringGrid1->Cells(15, 3), "Норм");
    EXPECT_TRUE(ui.events.filter("message:").isEmpty());
}

TEST_F(PlanFileWindow, AFileWithoutChannelsGivesTheHeaderRowAlone) {
    makePlan(3);
    // Channels are taken from [1] onwards, so a file that begins with [2] yields none.
    load(fileOf({"[2]", "Номер=2"}));
    EXPECT_EQ(main.StringGrid1->RowCount(), 1);
    EXPECT_EQ(headerRow(), PlanHeader);
    EXPECT_EQ(main.PrevRowCount, 1);
    EXPECT_EQ(rowsWithBoxes(), 0);
    EXPECT_EQ(boxesInView().size(), 0);
    // The settings text is still complete without a settings section: 26 template lines and the
    // serial number line.
    EXPECT_EQ(memoLines().size(), 27);
}

TEST_F(PlanFileWindow, MoreThan99ChannelSectionsLoadTheFirst99AndSaySo) {
    QStringList lines;
    for (int r = 1; r <= 120; ++r)
        lines << QString("[%1]").arg(r) << QString("Номер=%1").arg(r);
    load(fileOf(lines));
    EXPECT_EQ(main.StringGrid1->RowCount(), MaxChannels + 1);
    EXPECT_EQ(main.StringGrid1->Cells(0, MaxChannels), "99");
    EXPECT_EQ(main.PrevRowCount, MaxChannels + 1);
    // One message covers all 21 sections beyond the limit.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().front().contains("99"));
}

TEST_F(PlanFileWindow, AFileThatCannotBeOpenedForWritingIsRefusedBeforeAnythingChanges) {
    // Type, module and channel number all differ from the state of the window, so anything taken
    // over before the refusal would show in the checks below.
    const QString name = fileOf({SectionLine, "Тип=1", "ТипВУ=3", "[1]", "Номер=5"});
    support::ReadOnlyFile readOnly(name);
    // Some accounts and file systems ignore the protection; the refusal cannot be provoked there.
    if (!readOnly.locked()) GTEST_SKIP() << "this file system lets the process write any file";
    makePlan(2);
    main.DataChecked = 1;
    const ChannelRows rows = main.tableRows();
    const QString memo = main.Memo1->toPlainText();

    load(name);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.events.last().startsWith("error:"));
    EXPECT_TRUE(ui.messages().front().startsWith("Cannot open file")) << ui.messages().front().toStdString();
    EXPECT_TRUE(ui.messages().front().contains(name));
    EXPECT_EQ(main.tableRows(), rows);
    EXPECT_EQ(main.Memo1->toPlainText(), memo);
    EXPECT_EQ(main.DataChecked, 1);
    EXPECT_EQ(main.Image.RadioType, 0);
    EXPECT_TRUE(main.N10->isChecked());
    EXPECT_EQ(main.StringGrid1->Cells(2, 0), " Tx, кГц");
}

TEST_F(PlanFileWindow, AWriteThatCannotCreateTheFileShowsTheIoError) {
    makePlan(2);
    // Nobody creates this subdirectory, so the file cannot be created either.
    const QString name = dir.filePath("missing/plan.ini");
    save(name);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().front().startsWith("Cannot create file"))
        << ui.messages().front().toStdString();
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(PlanFileWindow, RowsWithoutBoxesAreWrittenWithUncheckedBoxes) {
    // Before any table the layout's ten rows have no boxes.
    save(path());
    const QStringList lines = platform::LoadLinesFromFile(path());
    EXPECT_TRUE(lines.contains("[10]"));
    EXPECT_FALSE(lines.contains("[11]"));
    // count() compares whole lines, one per channel row of the layout.
    EXPECT_EQ(lines.count("Сканировать=нет"), 10);
    EXPECT_EQ(lines.count("Id_Тон=нет"), 10);
    EXPECT_EQ(lines.count("Активен=нет"), 10);
    // And after a band choice put the boxes away.
    makePlan(2);
    // The choice removes the boxes but keeps both rows, so the file must still contain two
    // channels.
    main.N3062Click();
    save(path());
    // Read without the window, to see what the file holds rather than what the table shows.
    const PlanFileData plan = ReadPlanFile(path());
    ASSERT_EQ(plan.Rows.size(), 2u);
    EXPECT_FALSE(plan.Rows[0].Scan || plan.Rows[0].IdTone || plan.Rows[0].Active);
    EXPECT_EQ(plan.RadioType, 1);
    EXPECT_EQ(ui.messages(), QStringList{});
}

} // namespace
