// The tuning console's test report: "..." opens a workbook in a real headless office, "Запись" writes the
// parameter block below the end-of-test mark and quits; the workbook is read back from its file.
#include "OfficeFolders.h"
#include "SpreadsheetFiles.h"
#include "TunerRadio.h"

#include "platform/Application.h"
#include "platform/office/OfficeProcess.h"
#include "support/UiRecorder.h"
#include "tuner/UnitMain.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using support::Column;
using support::FileBytes;
using support::FileFormat;
using support::SheetRows;
using support::UiRecorder;
using support::WithCell;

// The mark is compared as a whole cell text, so its exact letters matter; the cases below vary its
// case, spaces and first letter.
const QString EndOfTest = QStringLiteral("Конец теста");
const QString Opened = QStringLiteral("Файл открыт");
const QString NotFound = QStringLiteral("message:В файле отчета не найдена строка \"Конец теста\"");

// Parameter p holds p, but 1 to 3 hold 7, 120 and 255; 13 to 17 as a block read from a radio has them.
void fillNumbered(TForm1& form) {
    // The numbering makes each parameter recognisable by its value, so a swapped or skipped one
    // shows up in the report's text.
    for (int p = 1; p <= TForm1::ParamCount; ++p)
        form.Param(p) = std::uint8_t(p);
    // Values of one and three digits among the first parameters show both the zero padding and the
    // largest byte: 7 must come out as 007 and 255 as 255.
    form.Param(1) = 7;
    form.Param(2) = 120;
    form.Param(3) = 255;
}
// A report row is "K" and 17 parameters of three digits each, 52 characters in all. The first row
// carries parameters 1 to 17, the second 18 to 34; later parameters do not appear in the report.
const QString NumberedFirst = "K007120255004005006007008009010011012013014015016017";
const QString NumberedSecond = "K018019020021022023024025026027028029030031032033034";

void fillZeros(TForm1& form) {
    for (int p = 1; p <= TForm1::ParamCount; ++p)
        form.Param(p) = 0;
}
// 51 zeros are 17 parameters of "000", so both rows of an all-zero block have this same text.
const QString Zeros = "K" + QString(51, '0');

// The button's own state: its panel is enabled only while connected.
bool ownEnabled(const QWidget* widget) {
    // Asking relative to the parent leaves out the disabled panel around the button; a plain
    // isEnabled() would be false on every form that is not connected, whatever the handler did.
    return widget->isEnabledTo(widget->parentWidget());
}

// Both helpers run the form's click handlers directly under the application's guard, so they work
// without a connection, and an error raised in a handler reaches the recorder as an "error:" event
// instead of ending the test.
struct ReportWindow : support::SpreadsheetFixture {
    // "..." with the dialog answered by the file name; "" cancels.
    void open(TForm1& form, const QString& file) {
        // The list is replaced and not appended to, so an answer left over from an earlier call
        // cannot be used by this dialog.
        UiRecorder::instance().fileAnswers = {file};
        platform::Application::guard([&] { form.SpeedButton1Click(); });
    }
    void report(TForm1& form) {
        // No answer is queued for the save question. The recorder then answers yes, which is why
        // the tests below find the rows in the file.
        platform::Application::guard([&] { form.BitBtn24Click(); });
    }
};

TEST_F(ReportWindow, RowsGoBelowTheFirstExactEndOfTestInTheFirstColumn) {
    // A Latin K takes the place of the Cyrillic first letter: the text looks the same on screen
    // but must not count as the mark.
    const QString latinK = "K" + EndOfTest.mid(1);
    SheetRows tenRows = Column({"Протокол испытаний", "Станция", "", "Частота", "1.5", "", "", "", "Итог"});
    tenRows = WithCell(WithCell(tenRows, 2, 2, "0A1B2C"), 4, 3, "150000");
    // The mark goes to row 10 and a text to column 2 of row 11. The first report row lands in
    // column 1 of row 11, so the case also shows that a neighbouring cell survives.
    tenRows = WithCell(WithCell(tenRows, 10, 1, EndOfTest), 11, 2, "подпись");
    // Rows 2 to 19 are empty here, so a search that stops at the first empty cell would miss the
    // mark in row 20.
    SheetRows gap = WithCell(Column({"Протокол"}), 20, 1, EndOfTest);

    struct Case {
        const char* name;
        SheetRows sheet;
        void (*fill)(TForm1&);
        int endRow; // 0: not found
        QString first;
        QString second;
    };
    // In "only the exact text" rows 1 to 4 hold near misses and row 5 is empty, so the rows must
    // follow row 6. In "not in the first column" the exact text stands in column 2 and must be
    // passed over.
    const Case cases[] = {
        {"row 10", tenRows, fillNumbered, 10, NumberedFirst, NumberedSecond},
        {"row 1", Column({EndOfTest}), fillZeros, 1, Zeros, Zeros},
        {"only the exact text",
         Column({EndOfTest.toLower(), EndOfTest + " ", " " + EndOfTest, latinK, "", EndOfTest}), fillNumbered,
         6, NumberedFirst, NumberedSecond},
        {"past empty cells", gap, fillZeros, 20, Zeros, Zeros},
        {"not in the first column",
         WithCell(Column({EndOfTest.toUpper(), EndOfTest + " "}), 3, 2, EndOfTest),
         fillNumbered,
         0,
         {},
         {}},
        {"empty worksheet", {}, fillNumbered, 0, {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRecorder::instance().clear();
        // Each case gets a file of its own, and the name is kept apart from the path because the
        // save question shows only the name.
        const QString name = QString("report%1.xls").arg(++n);
        const QString file = dir.filePath(name);
        files.make(file, c.sheet);
        // Taken before the program opens the file, so that a search without a result can be shown
        // to leave it the same byte for byte.
        const QByteArray bytes = FileBytes(file);

        // The form lives for one pass only. The last case counts exactly one office although the
        // case before it left its own running, so that office has to end with its form.
        TForm1 form;
        c.fill(form);
        open(form, file);
        EXPECT_TRUE(ownEnabled(form.BitBtn24));
        EXPECT_EQ(form.Edit20->text(), Opened);
        report(form);

        EXPECT_TRUE(ownEnabled(form.BitBtn24));
        // When the mark is missing the report stops at the message: nothing is asked, the file
        // stays as it is, and the office keeps running with the workbook.
        if (c.endRow == 0) {
            EXPECT_EQ(UiRecorder::instance().events, (QStringList{"open:", NotFound}));
            EXPECT_EQ(FileBytes(file), bytes);
            EXPECT_EQ(programOfficesAlive(), 1);
            continue;
        }
        EXPECT_EQ(UiRecorder::instance().events, (QStringList{"open:", support::SaveQuestion(name)}));
        EXPECT_EQ(programOfficesAlive(), 0);
        EXPECT_EQ(FileFormat(file), "xls");
        // The expected sheet is built from the one that was stored, so a change to any other cell
        // fails too. With the mark in row 10 the two texts belong in rows 11 and 12.
        EXPECT_EQ(files.read(file),
                  WithCell(WithCell(c.sheet, c.endRow + 1, 1, c.first), c.endRow + 2, 1, c.second));
    }
}

// Wherever the environment puts the runtime and the temporary folder, the report's office gets a usable one
// for its profile, and a workbook in a folder of any name is written.
TEST_F(ReportWindow, IsWrittenWhateverFoldersTheEnvironmentNames) {
    QTemporaryDir base;
    support::FolderEnvironment environment;
    // A profile folder that was already at the root before the test says nothing about this run,
    // so the check at the end applies only when there was none.
    const bool atRootBefore = QFileInfo::exists(support::RootLevelProfileFolder());
    for (const support::FolderCase& c : support::ProfileFolderCases(base.path())) {
        SCOPED_TRACE(c.what.toStdString());
        environment.use(c);
        UiRecorder::instance().clear();
        // In a URL "#" starts a fragment and "%41" stands for "A", so the name survives only if it
        // is encoded on its way to the office; otherwise "50%41" would be taken for "50A".
        const QString name = "отчёт #1 50%41.xls";
        const QString file = c.parent + "/" + name;
        files.make(file, Column({EndOfTest}));

        TForm1 form;
        fillNumbered(form);
        open(form, file);
        // The profile has to be looked at between opening and reporting, while the program's
        // office is running, since the report makes it quit.
        const QStringList profiles = support::ProgramProfiles(c.parent);
        EXPECT_EQ(profiles.size(), 1) << profiles.join(' ').toStdString();
        for (const QString& profile : profiles)
            EXPECT_TRUE(support::OfficeWroteProfile(profile)) << profile.toStdString();
        report(form);
        EXPECT_EQ(UiRecorder::instance().events, (QStringList{"open:", support::SaveQuestion(name)}));
        EXPECT_EQ(files.read(file), Column({EndOfTest, NumberedFirst, NumberedSecond}));
        EXPECT_FALSE(QDir(c.parent).entryList({"t70k-office*"}, QDir::Dirs).isEmpty());
        QFile::remove(file);
        if (!c.stray.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.stray));
        }
    }
    if (!atRootBefore) {
        EXPECT_FALSE(QFileInfo::exists(support::RootLevelProfileFolder()));
    }
}

TEST_F(ReportWindow, CancelledDialogChangesNothing) {
    TForm1 form;
    // A text the handler does not write itself, so any write to the field would be noticed.
    form.Edit20->setText("123");
    open(form, "");
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"open:"});
    EXPECT_EQ(UiRecorder::instance().lastFileDialog.filter, "Файлы(*.xls)");
    EXPECT_EQ(UiRecorder::instance().lastFileDialog.pattern, "*.xls");
    EXPECT_FALSE(ownEnabled(form.BitBtn24));
    EXPECT_EQ(form.Edit20->text(), "123");
    // The application is created only once a file has been chosen; a cancelled dialog starts no
    // office at all.
    EXPECT_TRUE(form.ExcelApp.IsEmpty());
    EXPECT_EQ(programOfficesAlive(), 0);

    const QString file = dir.filePath("report.xls");
    files.make(file, Column({EndOfTest}));
    open(form, file);
    // The successful open has just written its own text here. Putting the marker back makes a
    // second write by the cancelled dialog visible.
    form.Edit20->setText("123");
    open(form, "");
    EXPECT_TRUE(ownEnabled(form.BitBtn24));
    EXPECT_EQ(form.Edit20->text(), "123");
    // The workbook opened before the cancelled dialog stays open in its office.
    EXPECT_EQ(programOfficesAlive(), 1);
}

// A failed Open keeps the new application, without a workbook, and leaves the button as it was; the earlier
// application has gone.
TEST_F(ReportWindow, FailedOpenKeepsTheNewApplicationAndTheButton) {
    const QString missing = dir.filePath("missing.xls");
    const QString notFound = "error:The workbook \"" + missing + "\" was not found";
    const QString file = dir.filePath("report.xls");
    files.make(file, Column({EndOfTest}));

    TForm1 form;
    open(form, missing);
    EXPECT_EQ(UiRecorder::instance().events, (QStringList{"open:", notFound}));
    EXPECT_FALSE(ownEnabled(form.BitBtn24));
    EXPECT_FALSE(form.ExcelApp.IsEmpty());
    EXPECT_EQ(programOfficesAlive(), 1);

    open(form, file);
    EXPECT_TRUE(ownEnabled(form.BitBtn24));
    // Still one office: the one left by the failed open was replaced, not joined by a second.
    EXPECT_EQ(programOfficesAlive(), 1);

    UiRecorder::instance().clear();
    // This replaces the application that held report.xls with one that has no workbook. The report
    // therefore fails, although the button and the text still show the earlier success.
    open(form, missing);
    report(form);
    EXPECT_EQ(UiRecorder::instance().events, (QStringList{"open:", notFound, "error:No workbook is open"}));
    EXPECT_TRUE(ownEnabled(form.BitBtn24));
    EXPECT_EQ(form.Edit20->text(), Opened);
    EXPECT_EQ(programOfficesAlive(), 1);
}

TEST_F(ReportWindow, ReportAfterReportIsAnError) {
    const QString file = dir.filePath("report.xls");
    files.make(file, Column({EndOfTest}));
    TForm1 form;
    fillZeros(form);
    open(form, file);
    report(form);
    const SheetRows reported = files.read(file);
    EXPECT_EQ(reported, Column({EndOfTest, Zeros, Zeros}));

    UiRecorder::instance().clear();
    // A second report that still wrote would now begin with K001 instead of K000, so the file
    // could not stay equal by accident.
    form.Param(1) = 1;
    report(form);
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:LibreOffice Calc has quit"});
    EXPECT_TRUE(ownEnabled(form.BitBtn24));
    EXPECT_EQ(programOfficesAlive(), 0);
    EXPECT_EQ(files.read(file), reported);
}

// A block read that the radio cuts short changes nothing, so the report carries the block from before it.
TEST_F(ReportWindow, AfterAShortBlockReplyTheReportCarriesTheBlockBeforeTheRead) {
    radiosim::TunerRadio radio;
    radiosim::TunerState state = radio.state();
    // Nines throughout: any part of the cut reply that reached the parameters would show as 009 in
    // the report.
    state.block.fill(9);
    radio.setState(state);
    radio.radio().setFaults({.shortReply = 20});
    // The path has to be in the environment before the form connects with BitBtn9.
    qputenv("COM2", radio.path().c_str());
    const QString file = dir.filePath("report.xls");
    files.make(file, Column({EndOfTest}));

    TForm1 form;
    form.show();
    form.BitBtn9->click();
    ASSERT_FALSE(form.BitBtn9->isEnabled());
    // Filled after connecting and before the read, so these values are the ones the failed read
    // must leave alone.
    fillNumbered(form);
    form.BitBtn2->click();
    // Makes sure the read really failed; the report's text would prove nothing about a short reply
    // otherwise.
    ASSERT_EQ(form.BitBtn2->text(), "Нет чтения");
    open(form, file);
    report(form);
    EXPECT_EQ(UiRecorder::instance().events, (QStringList{"open:", support::SaveQuestion("report.xls")}));
    EXPECT_EQ(files.read(file), Column({EndOfTest, NumberedFirst, NumberedSecond}));
}

} // namespace
