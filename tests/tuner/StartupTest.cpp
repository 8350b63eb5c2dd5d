// Start-up from the options file, the model defaults, the COM buttons and the station choice "Ok".
#include "TunerFixture.h"

#include "platform/IniFile.h"

#include <QLineEdit>
#include <QTest>

namespace {

using StartupTest = TunerFixture;

// The 29 fields and cells in the order of their keys, with the key.
struct Field {
    const char* key;
    QString (*text)(TForm1&);
};
// The lambdas capture nothing, so they convert to the plain function pointer in Field, and they
// read the control at the moment of the call from whichever window is passed in.
#define EDIT(key, edit) {key, [](TForm1& f) { return f.edit->text(); }}
#define CELL(key, col, row) {key, [](TForm1& f) { return f.StringGrid1->Cells(col, row); }}
const Field Fields[] = {
    EDIT("CORF", Edit1),  EDIT("AF1", Edit2),     EDIT("MOD2", Edit3),   EDIT("D_ON", Edit4),   EDIT("D_OFF", Edit5),
    EDIT("TUNE", Edit6),  EDIT("G_ON", Edit17),   EDIT("G_OFF", Edit18), EDIT("DEV", Edit19),   EDIT("POW_5", Edit9),
    EDIT("P1_5", Edit10), EDIT("POW_10", Edit11), EDIT("P1_10", Edit12), EDIT("POW_25", Edit13), EDIT("P1_25", Edit14),
    EDIT("POW_40", Edit15), EDIT("P1_40", Edit16),
    CELL("UNCH_ON140_146", 1, 1),  CELL("UNCH_ON146_148", 1, 2),  CELL("UNCH_ON148_154", 1, 3),
    CELL("UNCH_ON154_162", 1, 4),  CELL("UNCH_ON162_170", 1, 5),  CELL("UNCH_ON170_174", 1, 6),
    CELL("UNCH_OFF140_146", 2, 1), CELL("UNCH_OFF146_148", 2, 2), CELL("UNCH_OFF148_154", 2, 3),
    CELL("UNCH_OFF154_162", 2, 4), CELL("UNCH_OFF162_170", 2, 5), CELL("UNCH_OFF170_174", 2, 6)};
#undef EDIT
#undef CELL

// A model section whose key k (0-based) holds the value 100 + k.
QStringList modelSection(const QString& model) {
    QStringList lines{"[" + model + "]"};
    // Each key gets a different value, so two swapped fields would show: CORF=100, AF1=101, up to
    // UNCH_OFF170_174=128, all within a byte.
    for (std::size_t k = 0; k < std::size(Fields); ++k)
        lines << QString("%1=%2").arg(Fields[k].key).arg(100 + k);
    return lines;
}

TEST_F(StartupTest, WithoutAnOptionsFileTheWindowShowsModelZeroOnCom2) {
    TForm1& f = makeForm();
    EXPECT_EQ(f.windowTitle(), "Ручная настройка радиостанции 0");
    EXPECT_EQ(f.StationModel, "0");
    EXPECT_EQ(f.PortNumber, 2);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    for (const Field& field : Fields) EXPECT_EQ(field.text(f), "0") << field.key;
    EXPECT_EQ(f.MemoLines(), QStringList{"Незабудьте Подключиться"});
    EXPECT_EQ(f.SelectedParam, 0);
    EXPECT_EQ(f.TimerPhase, 0);
    EXPECT_FALSE(QFile::exists(optionsPath())); // nothing is written at start
    EXPECT_EQ(f.FilePath, optionsPath());
    const QStringList headers{"    МГц", "140-146", "146-148", "148-154", "154-162", "162-170", "170-174"};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(f.StringGrid1->Cells(0, r), headers[r]);
    EXPECT_EQ(f.StringGrid1->Cells(1, 0), "УНЧ Вкл.");
    EXPECT_EQ(f.StringGrid1->Cells(2, 0), "УНЧ Выкл.");
    EXPECT_TRUE(line.log.isEmpty()); // no port before the first connect
}

TEST_F(StartupTest, PortValueChoosesCom2OnlyWhenItsLowByteIsTwo) {
    struct Case {
        const char* port;
        int number;
    };
    // The number is cut to its low 8 bits: 258 is 256 + 2 and gives 2, $102 is the same number in
    // hexadecimal, and 255 stays 255 and so means COM1. Text that is no number gives 2, as a
    // missing file does.
    const Case cases[] = {{"2", 2}, {"1", 1}, {"0", 1}, {"3", 1}, {"255", 1}, {"258", 2}, {"abc", 2}, {"$102", 2}};
    for (const Case& c : cases) {
        writeOptions({"[All]", QString("Port=") + c.port});
        TForm1& f = makeForm();
        EXPECT_EQ(f.PortNumber, c.number) << c.port;
        EXPECT_EQ(f.RadioButton1->isChecked(), c.number == 1) << c.port;
        EXPECT_EQ(f.RadioButton2->isChecked(), c.number == 2) << c.port;
    }
}

TEST_F(StartupTest, ModelDefaultsFillEveryFieldFromTheModelSection) {
    // The section of another model comes first, with CORF=1; the expected 100 shows that Poz picks
    // the section, not its place in the file.
    QStringList lines{"[All]", "Poz=5T70", "[5T68]", "CORF=1"};
    lines << modelSection("5T70");
    writeOptions(lines);
    TForm1& f = makeForm();
    EXPECT_EQ(f.windowTitle(), "Ручная настройка радиостанции 5T70");
    for (std::size_t k = 0; k < std::size(Fields); ++k)
        EXPECT_EQ(Fields[k].text(f), QString::number(100 + k)) << Fields[k].key;
}

TEST_F(StartupTest, ModelWithoutItsSectionShowsZeroesAndValuesAreCopiedUnconverted) {
    writeOptions({"[All]", "Poz=5T72", "[5T70]", "CORF=7"});
    TForm1& f = makeForm();
    EXPECT_EQ(f.windowTitle(), "Ручная настройка радиостанции 5T72");
    for (const Field& field : Fields) EXPECT_EQ(field.text(f), "0") << field.key;

    // Blanks around a value are dropped, but nothing is computed: $1F appears as written and not
    // as 31.
    writeOptions({"[All]", "Poz=5T70", "[5T70]", "CORF=  x12  ", "DEV=$1F"});
    // makeForm destroys the window it held before, so f must not be used from here on.
    TForm1& g = makeForm();
    EXPECT_EQ(g.Edit1->text(), "x12");
    EXPECT_EQ(g.Edit19->text(), "$1F");
}

// A model value that is no number stops start-up at the block in the error box; the window still comes.
TEST_F(StartupTest, AModelValueThatIsNoNumberEndsStartUpInTheErrorBox) {
    // CORF is present but empty: unlike a missing key, which shows 0, the empty text reaches the
    // field and then fails to convert.
    writeOptions({"[All]", "Poz=5T70", "[5T70]", "UNCH_ON140_146=7", "CORF="});
    TForm1& f = makeForm();
    EXPECT_EQ(support::UiRecorder::instance().events, QStringList{"error:'' is not a valid integer value"});
    EXPECT_EQ(f.windowTitle(), "Ручная настройка радиостанции 5T70");
    EXPECT_EQ(f.Edit1->text(), "");
    // Not even the value read before the field that failed reaches the block.
    EXPECT_EQ(f.Param(1), 0);
    EXPECT_EQ(f.Param(19), 0);
    // The window must stay usable after the error: a connect that is answered still turns its
    // button off.
    line.arrive(1);
    f.BitBtn9Click();
    EXPECT_FALSE(f.BitBtn9->isEnabled());
}

TEST_F(StartupTest, ComButtonsSwitchThePortNumberOnlyForTheNextConnect) {
    TForm1& f = makeForm();
    line.arrive(1);
    f.BitBtn9Click();
    f.RadioButton1->click();
    EXPECT_EQ(f.PortNumber, 1);
    // The open link keeps COM2, although the next connect will already take COM1.
    EXPECT_EQ(f.LinkPort.ComNumber(), 2);
    f.RadioButton2->click();
    EXPECT_EQ(f.PortNumber, 2);
    f.RadioButton1->click();
    // Only closing the link and connecting again brings the chosen number into use.
    f.BitBtn10Click();
    line.arrive(1);
    f.BitBtn9Click();
    EXPECT_EQ(f.LinkPort.ComNumber(), 1);
    EXPECT_FALSE(QFile::exists(optionsPath()));
}

// "Ok": the model of the list item, the four bytes, then "Poz" and the model's defaults.
TEST_F(StartupTest, OkSendsTheItemIndexAndStoresTheModelOfTheItem) {
    struct Case {
        int index;
        const char* model;
        std::uint8_t sent;
    };
    // Items 1 and 2 share the model 5T68 and differ only in the byte sent. The empty item 5 and
    // the index -1 name no model, so the preset 5T71 stays; -1 goes out as 255, its low 8 bits.
    const Case cases[] = {{0, "5T70", 0}, {1, "5T68", 1}, {2, "5T68", 2}, {3, "5T72", 3},
                          {4, "5T71", 4}, {5, "5T71", 5}, {-1, "5T71", 255}};
    QStringList lines{"[All]", "Poz=5T71"};
    for (const char* model : {"5T70", "5T68", "5T72", "5T71"}) lines << modelSection(model);
    writeOptions(lines);
    connectForm();
    TForm1& f = *form;
    echoReplies();
    // The letter Т is Cyrillic in the first three items and Latin in the next two, and the
    // comparison is exact.
    const QStringList items{"5Т - 70", "5Т - 68  11150кГц", "5Т - 68  10250кГц", "5T - 72", "5T - 71", ""};
    for (int i = 0; i < items.size(); ++i) EXPECT_EQ(f.ComboBox1->itemText(i), items[i]);
    for (const Case& c : cases) {
        line.sent.clear();
        // The model and the field are reset on each pass, so that a result left by the previous
        // case cannot pass for a new one.
        f.StationModel = "5T71";
        f.Edit1->setText("typed");
        f.ComboBox1->setCurrentIndex(c.index);
        f.BitBtn22Click();
        EXPECT_EQ(line.sent, (std::vector<std::uint8_t>{65, 0, 97, c.sent})) << c.index;
        EXPECT_EQ(f.StationModel, c.model) << c.index;
        // A separate IniFile object reads the key back, so the value must have reached the file,
        // not just the window.
        EXPECT_EQ(platform::IniFile(optionsPath()).ReadString("All", "Poz", ""), c.model) << c.index;
        EXPECT_EQ(f.windowTitle(), QString("Ручная настройка радиостанции ") + c.model);
        EXPECT_EQ(f.Edit1->text(), "100") << c.index; // CORF of the model, reloaded
    }
    EXPECT_TRUE(support::UiRecorder::instance().events.isEmpty());
}

// Text typed over a chosen item names no item: "Ok" then sends 255 and keeps the model.
TEST_F(StartupTest, OkAfterTypingIntoTheStationListChoosesNoItem) {
    writeOptions({"[All]", "Poz=5T70", "[5T70]", "CORF=70", "[5T72]", "CORF=72"});
    connectForm();
    TForm1& f = *form;
    echoReplies();
    f.ComboBox1->setCurrentIndex(3);
    f.ComboBox1->lineEdit()->setFocus();
    // The cursor goes to the end without a selection, so the 1 is appended to "5T - 72" instead of
    // replacing it.
    f.ComboBox1->lineEdit()->end(false);
    // Key events are needed here: the window drops the index on textEdited, which setText does not
    // emit.
    QTest::keyClicks(f.ComboBox1->lineEdit(), "1");
    EXPECT_EQ(f.ComboBox1->currentText(), "5T - 721");
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
    f.BitBtn22Click();
    EXPECT_EQ(line.sent, (std::vector<std::uint8_t>{65, 0, 97, 255}));
    EXPECT_EQ(f.StationModel, "5T70");
    EXPECT_EQ(platform::IniFile(optionsPath()).ReadString("All", "Poz", ""), "5T70");
    // 70 comes from the model that was kept; 72 would mean that the item chosen before typing
    // still counted.
    EXPECT_EQ(f.Edit1->text(), "70");
    EXPECT_EQ(f.ComboBox1->currentText(), "5T - 721");
}

TEST_F(StartupTest, OkLoadsTheFieldsButLeavesTheBlockAlone) {
    QStringList lines{"[All]", "Poz=5T70"};
    lines << modelSection("5T70") << modelSection("5T68");
    // The search starts at 10, past the CORF of 5T70 at index 3, and so finds the one of 5T68 at
    // index 33. Only that model then has 77.
    lines.replace(lines.indexOf("CORF=100", 10), "CORF=77");
    writeOptions(lines);
    connectForm();
    TForm1& f = *form;
    const std::vector<std::uint8_t> before(f.ParamBlock.begin(), f.ParamBlock.end());
    echoReplies();
    f.ComboBox1->setCurrentIndex(1);
    f.BitBtn22Click();
    EXPECT_EQ(f.Edit1->text(), "77");
    EXPECT_EQ(std::vector<std::uint8_t>(f.ParamBlock.begin(), f.ParamBlock.end()), before);
}

// A reply that does not come ends "Ok" after its message box: nothing more is sent, stored or loaded.
TEST_F(StartupTest, OkWithoutAReplyStoresNothing) {
    // 5T70 has no section here, so its fields show 0, and a 9 in Edit1 would betray a load of
    // 5T72.
    writeOptions({"[All]", "Poz=5T70", "[5T72]", "CORF=9"});
    connectForm();
    TForm1& f = *form;
    int replies = 0;
    line.onSend = [&](std::uint8_t byte) {
        // The bytes 65 and 0 are answered; 97 goes out unanswered, so the fourth byte, the item
        // index 3, is never sent.
        if (replies++ < 2) line.arrive(byte);
    };
    f.ComboBox1->setCurrentIndex(3);
    f.BitBtn22Click();
    EXPECT_EQ(line.sent, (std::vector<std::uint8_t>{65, 0, 97}));
    EXPECT_EQ(support::UiRecorder::instance().events,
              QStringList{"message:" + radiolink::TunerLink::ReplyLostText});
    EXPECT_EQ(platform::IniFile(optionsPath()).ReadString("All", "Poz", ""), "5T70");
    EXPECT_EQ(f.windowTitle(), "Ручная настройка радиостанции 5T70");
    EXPECT_EQ(f.Edit1->text(), "0");
}

} // namespace
