/*
 * Tests the channel plan template from its text helpers up to the window. The plain tests call the
 * chanprog functions directly: frequency text, raster, settings lines and the field checks. The
 * window tests put a count, a start and an offset into Edit1, Edit2 and Edit3, run BitBtn1, and
 * read the result from StringGrid1, Memo1 and the events in UiRecorder. The recorder is one shared
 * instance, so a test clears it before the step whose events it compares. The key tests send
 * single keys and whole texts to the edit fields and check what arrives and what is reported.
 */
#include "TableFixture.h"

#include "chanprog/CodeTables.h"
#include "chanprog/FrequencyText.h"
#include "chanprog/SettingsText.h"
#include "chanprog/Template.h"
#include "platform/Exception.h"
#include "support/Keyboard.h"

#include <QHeaderView>
#include <QInputMethodEvent>

using support::BothLayouts;
using support::Layout;
using support::LayoutName;
using support::PressKey;
using support::TableWindow;
using support::UiRecorder;

namespace {

// Written out in full instead of being built from chanprog's keys, so a changed key, value or
// order there fails here. The section line comes first and 25 key lines follow.
const QStringList TemplateMemo{
    "[Общие установки]", "Id_номер=0001", "Тон1=700", "Тон2=750", "Тон3=1000", "Тон4=1200", "Тон5=1400", "Тон6=1550", "Тон7=1700",
    "Тон8=1989", "Тон9=2100", "Тон10=2400", "P_1=5", "P_2=10", "P_3=25", "P_4=40", "Яркость диодов=1", "Громкость=8",
    "МинГромкость=0", "Пик_кнопок=+", "ФВ=00", "Код_DCS=+", "Ф_Скан=+", "Ф_V=+", "ВУ=-", "СК=1",
};
// The messages are compared whole, so a reworded text in the program has to be changed here as
// well.
const QString CountMessage = "Вы не ввели количество каналов или ввели слишком много";
const QString StartMessage = "Частота должна быть кратна 6,25кГц";
const QString OffsetMessage = "Шаг смещения должен быть кратен 6,25кГц";
const QString BandMessage144 = "Введенная частота не соответствует частотному диапазону, частотный диапазон 140-174 МГц";
const QString BandMessage30 = "Введенная частота не соответствует частотному диапазону, частотный диапазон 30-60 МГц";
const QString DigitsMessage = "Вводите только цифры от 0 до 9";
const QString DigitsCommaMessage = "Вводите только цифры от 0 до 9 и запятую";

// An empty memo gives one empty line, not an empty list, and a trailing line break would add a
// line. Comparing with TemplateMemo therefore also shows that nothing follows the last setting.
QStringList memoLines(const TFormMain& main) { return main.Memo1->toPlainText().split('\n'); }

} // namespace

// Whole numbers carry no comma and no zeros after it, while a third decimal such as 140006,254 is
// kept and not rounded to the raster.
TEST(FrequencyText, IsTheShortestTextWithTheComma) {
    const std::pair<double, const char*> cases[] = {
        {140000, "140000"}, {140006.25, "140006,25"}, {140012.5, "140012,5"}, {140, "140"}, {174, "174"},
        {30000, "30000"},   {140006.254, "140006,254"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(chanprog::FrequencyText(value), text) << value;
    // The limits read in MHz, although the frequencies around them are in kHz: 140-174 stands for
    // 140000 to 174000.
    EXPECT_EQ(chanprog::BandLimitsText(chanprog::Band144_174), "140-174");
    EXPECT_EQ(chanprog::BandLimitsText(chanprog::Band30_60), "30-60");
}

// One raster step of 6,25 kHz is 625 hundredths. 140006.254 rounds to 14000625 = 22401 * 625 and
// is on the raster, while 140006.26 gives 14000626 and is off. 139993.75 is on it too, though it
// lies below the band: the raster knows nothing of band limits.
TEST(FrequencyText, RasterIsJudgedOnHundredthsOfAKilohertz) {
    const std::pair<double, bool> cases[] = {
        {140000, true},  {140006.25, true}, {140006.254, true}, {140006.26, false}, {140003, false},
        {139993.75, true}, {12.5, true},    {6.25, true},       {0, true},          {3, false},
        {1000, true},    {6.254, true},     {6.246, true},      {6.244, false},
        // Halves go to the even hundredth: 624.5 to 624 and 625.5 to 626, both off the raster.
        {6.245, false},  {6.255, false},
    };
    for (const auto& [kHz, on] : cases) EXPECT_EQ(chanprog::OnRaster(kHz), on) << kHz;
}

TEST(SettingsText, TemplateLinesStandInTheirOrder) {
    EXPECT_EQ(chanprog::TemplateSettingsLines(), TemplateMemo);
    const QStringList keys = chanprog::SettingsKeys();
    // Stops the test on a wrong size, because first() and last() below must not be called on an
    // empty list. The 25 keys and the section line make up the 26 lines of TemplateMemo.
    ASSERT_EQ(keys.size(), 25);
    EXPECT_EQ(keys.first(), chanprog::IdNumberKey);
    EXPECT_EQ(keys.last(), chanprog::SpecialChannelKey);
    EXPECT_EQ(chanprog::SettingsSectionLine(), TemplateMemo.first());
    // The template has no serial number line, but such a line is formed like the others, as key,
    // equals sign and value.
    EXPECT_EQ(chanprog::SettingsLine(chanprog::SerialNumberKey, "0A1B2C"), "Серийный номер=0A1B2C");
}

// A case without a message is one that must be accepted; its sound value is then not looked at.
TEST(Template, ChecksItsFieldsInOrder) {
    struct Case {
        const char* count;
        const char* start;
        const char* offset;
        chanprog::BandValues band;
        std::optional<QString> message;
        bool sound;
    };
    // The accepted rows mark the edges. 99 channels pass and 100 do not; 140000, 174000 and 60000
    // belong to their bands, while 139993,75 and 174006,25 lie one raster step outside. Three
    // channels from 174000 with a step of 1000 pass as well, since the band check concerns the
    // start and not the channels that follow.
    const Case cases[] = {
        {"", "140000", "1000", chanprog::Band144_174, CountMessage, true},
        {"100", "140000", "1000", chanprog::Band144_174, CountMessage, true},
        {"140003", "140000", "1000", chanprog::Band144_174, CountMessage, true},
        // The start is reported before the offset is looked at, both before the band.
        {"3", "140003", "3", chanprog::Band144_174, StartMessage, true},
        {"3", "140006,26", "1000", chanprog::Band144_174, StartMessage, true},
        {"3", "150000", "3", chanprog::Band144_174, OffsetMessage, true},
        {"3", "139993,75", "3", chanprog::Band144_174, OffsetMessage, true},
        {"3", "139993,75", "1000", chanprog::Band144_174, BandMessage144, false},
        {"3", "174006,25", "1000", chanprog::Band144_174, BandMessage144, false},
        {"3", "29993,75", "1000", chanprog::Band30_60, BandMessage30, false},
        {"3", "140000", "1000", chanprog::Band144_174, std::nullopt, false},
        {"3", "174000", "1000", chanprog::Band144_174, std::nullopt, false},
        {"99", "140006,254", "0", chanprog::Band144_174, std::nullopt, false},
        {"0", "60000", "12,5", chanprog::Band30_60, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + c.start + " " + c.offset);
        const auto refusal = chanprog::CheckTemplate(c.count, c.start, c.offset, c.band);
        // Has to be an ASSERT: once both sides agree, a refusal implies an expected message, and
        // c.message can be dereferenced below.
        ASSERT_EQ(refusal.has_value(), c.message.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->Message, *c.message);
            EXPECT_EQ(refusal->ErrorSound, c.sound);
        }
    }
    // A start or offset that cannot be read as a number leaves as an exception, not as a refusal,
    // so callers have two ways of failing to handle.
    EXPECT_THROW(chanprog::CheckTemplate("3", "", "1000", chanprog::Band144_174), platform::EConvertError);
    EXPECT_THROW(chanprog::CheckTemplate("3", "140000", ",", chanprog::Band144_174), platform::EConvertError);
}

TEST_F(TableWindow, TemplateFillsTheTableOnTheRaster) {
    struct Case {
        const char* count;
        const char* start;
        const char* offset;
        // A pointer to the menu action's member, so that a case can name its band before the
        // window of the running test is at hand.
        QAction* TFormMain::*band;
        QStringList frequencies;
    };
    // Channel n gets start + (n - 1) * offset, held at the top of the band: from 172000 by 1000
    // the fourth would be 175000 and becomes 174000. Reaching the limit exactly is allowed, as
    // 59987,5 + 2 * 6,25 = 60000 shows. A start of 140006,254 passes the rounded raster check but
    // goes into the table unrounded, and "07" counts as seven.
    const Case cases[] = {
        {"3", "140006,25", "12,5", &TFormMain::N3063, {"140006,25", "140018,75", "140031,25"}},
        {"10", "174000", "1000", &TFormMain::N3063, QStringList(10, "174000")},
        {"4", "172000", "1000", &TFormMain::N3063, {"172000", "173000", "174000", "174000"}},
        {"3", "140000", "0", &TFormMain::N3063, QStringList(3, "140000")},
        {"2", "140006,254", "1000", &TFormMain::N3063, {"140006,254", "141006,254"}},
        {"3", "59987,5", "6,25", &TFormMain::N3062, {"59987,5", "59993,75", "60000"}},
        {"07", "140000", "1000", &TFormMain::N3063,
         {"140000", "141000", "142000", "143000", "144000", "145000", "146000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        (main.*c.band)->trigger();
        // Has to come after the band choice and before the fields are set, because it writes the
        // low end of the chosen band into Edit2.
        main.N2->trigger();
        main.Edit1->setText(c.count);
        main.Edit2->setText(c.start);
        main.Edit3->setText(c.offset);
        // Set to 1 by hand so that the 0 expected after the click can only come from the click.
        main.DataChecked = 1;
        QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
        EXPECT_EQ(main.DataChecked, 0);
        EXPECT_TRUE(main.StringGrid1->isVisible());
        EXPECT_TRUE(main.Memo1->isVisible());
        // RowCount includes the header row, hence the 1 added. It is an ASSERT because the loop
        // below indexes the rows by the expected count.
        ASSERT_EQ(main.StringGrid1->RowCount(), c.frequencies.size() + 1);
        const chanprog::ChannelRows rows = main.tableRows();
        for (int i = 0; i < c.frequencies.size(); ++i) {
            // tableRows leaves the header out and starts at 0, so rows[0] holds channel 1.
            EXPECT_EQ(rows[i].Cells[0], QString::number(i + 1));
            EXPECT_EQ(rows[i].Cells[1], c.frequencies[i]) << i;
            EXPECT_EQ(rows[i].Cells[2], c.frequencies[i]) << i;
        }
        EXPECT_EQ(memoLines(main), TemplateMemo);
    }
}

// Only the count is entered. The start and the offset are what the fields already hold, 140000 and
// 1000, which puts the second channel at 141000.
TEST_F(TableWindow, TemplateRowsTakeTheDefaultCellsAndBoxes) {
    main.N2Click();
    main.Edit1->setText("2");
    main.BitBtn1Click();
    const QString none = chanprog::NoneText.toString();
    chanprog::ChannelRow expected;
    expected.Cells = {"2", "141000", "141000", none, none, none, none, none, none,
                      "1", "4", "1", "", "25", "", chanprog::TxOffModes[0].toString(), none, ""};
    // Scan and Active start ticked and IdTone clear. The test of the fifteen boxes expects the
    // same of the check boxes on screen.
    expected.Scan = true;
    expected.IdTone = false;
    expected.Active = true;
    const chanprog::ChannelRows rows = main.tableRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], expected);
    for (int c = 0; c < chanprog::ColumnCount; ++c)
        EXPECT_EQ(main.StringGrid1->horizontalHeaderItem(c)->text(), chanprog::ColumnTitles[c]);
    // Counts the header row too: two channels give 3, and a table without channels gives 1.
    EXPECT_EQ(main.PrevRowCount, 3);
}

TEST_F(TableWindow, TemplateWithoutChannelsIsTheHeaderRowAndTheSettings) {
    // "00" is read as the number 0, and the last pass makes an empty table where an empty one
    // already stands.
    for (const char* count : {"0", "00", "0"}) {
        main.Edit1->setText(count);
        main.BitBtn1Click();
        // The two counts differ on purpose: RowCount includes the header row, while Qt's own
        // rowCount covers the data rows alone.
        EXPECT_EQ(main.StringGrid1->RowCount(), 1);
        EXPECT_EQ(main.StringGrid1->rowCount(), 0);
        EXPECT_TRUE(main.StringGrid1->horizontalHeader()->isVisible());
        EXPECT_EQ(main.StringGrid1->horizontalHeaderItem(0)->text(), chanprog::ColumnTitles[0]);
        EXPECT_EQ(memoLines(main), TemplateMemo);
        EXPECT_EQ(main.PrevRowCount, 1);
        EXPECT_TRUE(boxesInView().isEmpty());
    }
}

// A refusal must leave the table, the memo and the fields as they were, and the table hidden if it
// was hidden. DataChecked is the exception: it is cleared before the outcome is known.
TEST_F(TableWindow, RefusedTemplateChangesNothingButDataChecked) {
    struct Case {
        QAction* TFormMain::*band;
        const char* count;
        const char* start;
        const char* offset;
        QStringList events;
    };
    // Three kinds of failure sound different. Count and raster refusals beep before their message,
    // band refusals show the message without a beep, and text that is no number surfaces as an
    // error event without a beep.
    const Case cases[] = {
        {&TFormMain::N3063, "", "140000", "1000", {"beep:16", "message:" + CountMessage}},
        {&TFormMain::N3063, "100", "140000", "1000", {"beep:16", "message:" + CountMessage}},
        {&TFormMain::N3063, "3", "140003", "3", {"beep:16", "message:" + StartMessage}},
        {&TFormMain::N3063, "3", "140006,26", "1000", {"beep:16", "message:" + StartMessage}},
        {&TFormMain::N3063, "3", "140000", "3", {"beep:16", "message:" + OffsetMessage}},
        {&TFormMain::N3063, "3", "139993,75", "1000", {"message:" + BandMessage144}},
        {&TFormMain::N3062, "3", "60006,25", "1000", {"message:" + BandMessage30}},
        {&TFormMain::N3063, "3", "", "1000", {"error:'' is not a valid floating point value"}},
        {&TFormMain::N3063, "3", "140000", ",", {"error:',' is not a valid floating point value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + c.start + " " + c.offset);
        (main.*c.band)->trigger();
        main.N2Click();
        main.Edit1->setText("4"); // on the band's low end, which N2Click wrote into Edit2
        main.Edit3->setText("1000");
        main.BitBtn1Click();
        // Four channels and the header row. The refused runs ask for other counts, so a rebuilt
        // table would show in this number.
        ASSERT_EQ(main.StringGrid1->RowCount(), 5);
        // Hand-made changes that a template run would overwrite: the cell would go back to a
        // computed frequency and the memo to the template lines.
        main.StringGrid1->SetCells(1, 2, "155000");
        main.Memo1->setPlainText("edited");
        main.checkBox(chanprog::IdToneColumn, 1)->setChecked(true);
        (main.*c.band)->trigger(); // hides the table, as a band choice does
        main.N2Click();
        main.DataChecked = 1;
        // Drops what the setup may have recorded, so the comparison below covers the click alone.
        UiRecorder::instance().clear();

        // Filled in after N2Click, which would otherwise replace the start under test with the low
        // end of the band.
        main.Edit1->setText(c.count);
        main.Edit2->setText(c.start);
        main.Edit3->setText(c.offset);
        QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(UiRecorder::instance().events, c.events);
        EXPECT_EQ(main.DataChecked, 0);
        EXPECT_FALSE(main.StringGrid1->isVisible());
        EXPECT_FALSE(main.Memo1->isVisible());
        EXPECT_EQ(main.StringGrid1->RowCount(), 5);
        EXPECT_EQ(main.StringGrid1->Cells(1, 2), "155000");
        EXPECT_EQ(main.Memo1->toPlainText(), "edited");
        EXPECT_EQ(main.Edit1->text(), c.count);
    }
}

// "a" gets past the field checks and fails only when the count is converted, which happens after
// the table and memo are shown. The window therefore ends up showing the old table, still with its
// four channels and the header. A key press could not enter the letter; setText goes round the key
// filter.
TEST_F(TableWindow, CountThatIsNoNumberFailsAfterTheTableIsShown) {
    main.N2Click();
    main.Edit1->setText("4");
    main.BitBtn1Click();
    // A band choice hides the table, so its being visible at the end is the work of the failed
    // run.
    main.N3063->trigger();
    main.N2Click();
    UiRecorder::instance().clear();
    main.Edit1->setText("a");
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:'a' is not a valid integer value"});
    EXPECT_TRUE(main.StringGrid1->isVisible());
    EXPECT_TRUE(main.Memo1->isVisible());
    EXPECT_EQ(main.StringGrid1->RowCount(), 5);
}

// Making a table must not disturb the choices made before it: the menu ticks, the types in Image,
// the band, the caption and the three fields stay.
TEST_F(TableWindow, TemplateKeepsTypesBandAndMenus) {
    main.N3062->trigger();
    main.N9->trigger();
    main.N2->trigger();
    EXPECT_TRUE(main.Panel1->isVisible());
    EXPECT_TRUE(main.Edit1->hasFocus());
    // The low end of the 30-60 MHz band, written in kHz.
    EXPECT_EQ(main.Edit2->text(), "30000");
    main.Edit1->setText("2");
    main.Edit3->setText("12,5");
    const QString caption = main.windowTitle();
    main.BitBtn1Click();
    EXPECT_EQ(main.windowTitle(), caption);
    EXPECT_EQ(main.Image.RadioType, 1);
    EXPECT_EQ(main.Image.ModuleType, 3);
    EXPECT_EQ(main.Band, chanprog::Band30_60);
    EXPECT_TRUE(main.N3062->isChecked());
    EXPECT_TRUE(main.N9->isChecked());
    EXPECT_EQ(main.Edit1->text(), "2");
    EXPECT_EQ(main.Edit2->text(), "30000");
    EXPECT_EQ(main.Edit3->text(), "12,5");
    EXPECT_TRUE(main.Panel2->isVisible());
}

TEST_F(TableWindow, TenChannelsThenFiveLeaveFifteenBoxesOverRowsOneToFive) {
    main.N2->trigger();
    main.Edit1->setText("10");
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    // Three box columns over ten rows.
    EXPECT_EQ(boxesInView().size(), 30);
    main.Edit1->setText("5");
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    // Carries out deletions queued with deleteLater. The test does not return to an event loop
    // here, so boxes waiting to be deleted could otherwise still be found and counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QCheckBox*> shown = boxesInView();
    EXPECT_EQ(shown.size(), 15);
    for (int r = 1; r <= 5; ++r) {
        for (int col : {chanprog::ScanColumn, chanprog::IdToneColumn, chanprog::ActiveColumn}) {
            QCheckBox* box = main.checkBox(col, r);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(shown.contains(box));
            // The boxes lie over the grid as separate widgets, so their place has to be compared
            // with the cell's rectangle in the panel.
            EXPECT_EQ(box->geometry(), cellInPanel(col, r));
            EXPECT_EQ(box->isChecked(), col != chanprog::IdToneColumn);
        }
    }
    // Rows that went away must yield null and not a box left from the longer table.
    for (int r = 6; r <= 10; ++r) EXPECT_EQ(main.checkBox(chanprog::ScanColumn, r), nullptr);
}

TEST_F(TableWindow, KeyFiltersDropRefusedKeysAfterTheSoundAndShowTheirMessage) {
    struct Case {
        QLineEdit* TFormMain::*edit;
        QString message;
        bool comma;
    };
    const Case cases[] = {
        {&TFormMain::Edit1, DigitsMessage, false},
        {&TFormMain::Edit2, DigitsCommaMessage, true},
        {&TFormMain::Edit3, DigitsCommaMessage, true},
        {&TFormMain::Edit4, DigitsMessage, false},
    };
    // Needed before the loop, since a field inside a hidden panel cannot take the focus.
    main.Panel3->show();
    for (const Case& c : cases) {
        QLineEdit* edit = main.*c.edit;
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setText("12");
        edit->setFocus();
        edit->end(false);

        // Each key as the us and the ru layout type it, pressed at the end of "12": the filters judge the
        // typed text, so under ru the comma key types a refused "б" while Shift and the "/" key ("?" under
        // us) type the comma. A key that leaves "12" is refused with the sound and the message.
        struct Key {
            char usKey; // 0: a key that types no character of its own
            Qt::Key key;
            // The text after the key under the us and the ru layout, in a digits field and in a field that
            // takes the comma too.
            std::array<const char*, 2> digits, withComma;
        };
        const Key keys[] = {
            {'a', {}, {"12", "12"}, {"12", "12"}},
            {0, Qt::Key_Return, {"12", "12"}, {"12", "12"}},
            {'.', {}, {"12", "12"}, {"12", "12"}},
            {'-', {}, {"12", "12"}, {"12", "12"}},
            {' ', {}, {"12", "12"}, {"12", "12"}},
            {',', {}, {"12", "12"}, {"12,", "12"}},
            {'?', {}, {"12", "12"}, {"12", "12,"}},
            {'7', {}, {"127", "127"}, {"127", "127"}},
            {0, Qt::Key_Backspace, {"1", "1"}, {"1", "1"}},
        };
        for (Layout layout : BothLayouts) {
            const std::size_t at = layout == Layout::Us ? 0 : 1;
            for (const Key& k : keys) {
                SCOPED_TRACE(std::string(LayoutName(layout)) + " " + (k.usKey ? std::string(1, k.usKey) : "special"));
                // For the comma key a digits field expects "12" under both layouts; a field that
                // takes the comma expects "12," under us and "12" under ru.
                const QString expected = (c.comma ? k.withComma : k.digits)[at];
                edit->setText("12");
                edit->end(false);
                UiRecorder::instance().clear();
                if (k.usKey) PressKey(edit, layout, k.usKey);
                else PressKey(edit, layout, k.key);
                EXPECT_EQ(edit->text(), expected);
                // An unchanged text can stand for a refusal because no accepted key in the list
                // leaves "12": a digit lengthens it and Backspace shortens it to "1".
                if (expected == "12")
                    EXPECT_EQ(UiRecorder::instance().events, (QStringList{"beep:0", "message:" + c.message}));
                else
                    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
            }
        }
        // Ctrl+V is a character as well, and refused.
        UiRecorder::instance().clear();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(UiRecorder::instance().events, (QStringList{"beep:0", "message:" + c.message}));
        // Delete, Tab and the arrows type no character: they pass the filter unheard. A desktop's keyboard
        // gives Delete the text DEL.
        for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left}) {
            SCOPED_TRACE(int(key));
            // Set again for each key, because Tab and Backtab may have moved the focus to another
            // field.
            edit->setFocus();
            edit->setText("12");
            // With the cursor in front of "12", Delete has a character to remove and leaves "2".
            edit->home(false);
            UiRecorder::instance().clear();
            if (key == Qt::Key_Delete)
                QTest::sendKeyEvent(QTest::Click, edit, key, QString(QChar(0x7f)), Qt::NoModifier);
            else
                QTest::keyClick(edit, key);
            EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
            if (key == Qt::Key_Delete) {
                EXPECT_EQ(edit->text(), "2");
            }
        }
    }
}

// A shorter table moves the current cell into its last row, where the list of that column opens on the old
// table's text. The new table puts it away unwritten, so the next click writes nothing over the new cell.
TEST_F(TableWindow, ANewTablePutsTheListsAwayWithoutWritingTheOldTablesText) {
    main.N2Click();
    main.Edit1->setText("10");
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    // Row 5 will be the last row of the shorter table, so the list that opens there finds this
    // text and could carry it into the new table.
    main.StringGrid1->SetCells(3, 5, "67,0");
    click(3, 10);
    ASSERT_TRUE(main.ComboBox1->isVisible());
    main.Edit1->setText("5");
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(main.StringGrid1->Row(), 5);
    EXPECT_EQ(main.StringGrid1->Col(), 3);
    for (QComboBox* list : main.Panel1->findChildren<QComboBox*>()) EXPECT_FALSE(list->isVisible()) << list->objectName().toStdString();
    // Leaving the cell is the moment at which a list still in use would write its text back.
    click(0, 1);
    EXPECT_EQ(main.StringGrid1->Cells(3, 5), "Нет");

    // A list still open when the table is made (a menu keeps it open) goes the same way.
    main.StringGrid1->SetCells(15, 5, "OFF");
    click(15, 5);
    ASSERT_TRUE(main.ComboBox8->isVisible());
    main.Edit1->setText("7");
    // Calls the handler directly: a mouse click on the button could take the focus from the list
    // and close it before the new table is made.
    main.BitBtn1Click();
    EXPECT_FALSE(main.ComboBox8->isVisible());
    click(0, 1);
    EXPECT_EQ(main.StringGrid1->Cells(15, 5), "Норм");
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());
}

// What was typed into a cell of the old table stays with the old table.
TEST_F(TableWindow, ANewTableDropsTheTextOfAnOpenEditor) {
    main.N2Click();
    main.Edit1->setText("5");
    main.BitBtn1Click();
    click(1, 3);
    // Return opens the editor on the current cell, and the focus then moves into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Makes sure the focused line edit belongs to the grid and is not one of the template fields.
    ASSERT_TRUE(main.StringGrid1->isAncestorOf(editor));
    QTest::keyClicks(editor, "150000");
    // A direct call again, so the editor is still open with uncommitted text when the table is
    // replaced.
    main.BitBtn1Click();
    click(0, 1);
    // Channel 3 is 140000 + 2 * 1000. Cells takes column then row and counts the header, while
    // Qt's item takes row then column without it, so (1, 3) and (2, 1) are the same cell.
    EXPECT_EQ(main.StringGrid1->Cells(1, 3), "142000");
    EXPECT_EQ(main.StringGrid1->item(2, 1)->text(), "142000");
}

// A key can carry several characters (a compose sequence, a pasting keyboard tool), and an input method
// commits a whole text: every character meets the field's filter, and only the accepted ones arrive.
TEST_F(TableWindow, KeyFiltersTestEveryCharacterOfATypedText) {
    const struct {
        QLineEdit* TFormMain::*edit;
        const char* typed;
        const char* arrives;
        // The number of characters dropped, and with it the number of sound and message pairs:
        // "1.5x" loses the point and the x, so 2.
        int refused;
        QString message;
    } cases[] = {
        {&TFormMain::Edit1, "1a2", "12", 1, DigitsMessage},
        {&TFormMain::Edit1, "ab", "", 2, DigitsMessage},
        {&TFormMain::Edit1, "7,5", "75", 1, DigitsMessage},
        {&TFormMain::Edit1, "٣4", "4", 1, DigitsMessage}, // another script's digit is no digit
        {&TFormMain::Edit2, "1,5", "1,5", 0, DigitsCommaMessage},
        {&TFormMain::Edit2, "1.5x", "15", 2, DigitsCommaMessage},
        {&TFormMain::Edit3, "6,2\r", "6,2", 1, DigitsCommaMessage},
        {&TFormMain::Edit4, "0x1", "01", 1, DigitsMessage},
    };
    main.Panel3->show();
    for (bool inputMethod : {false, true})
        for (const auto& c : cases) {
            QLineEdit* edit = main.*c.edit;
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE((edit->objectName() + " " + typed + (inputMethod ? " by input method" : " by key")).toStdString());
            // Text already in the field must survive, with the accepted characters added behind
            // it.
            edit->setText("8");
            edit->setFocus();
            edit->end(false);
            UiRecorder::instance().clear();
            if (inputMethod) {
                QInputMethodEvent commit;
                commit.setCommitString(typed);
                QApplication::sendEvent(edit, &commit);
            } else {
                // The key code is left unknown, so the filter has nothing but the text to go by.
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed, Qt::NoModifier);
            }
            QStringList refusals;
            // Sound and message come in turn for each refused character, not once for the whole
            // text.
            for (int i = 0; i < c.refused; ++i) refusals << "beep:0" << "message:" + c.message;
            EXPECT_EQ(UiRecorder::instance().events, refusals);
            EXPECT_EQ(edit->text(), "8" + QString::fromUtf8(c.arrives));
        }
}
