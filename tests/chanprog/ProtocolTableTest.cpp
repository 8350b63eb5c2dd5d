/*
 * Checks how a channel plan is laid out as a printed table: which rows are headers, which row a
 * channel takes, what its cells say and where the table is placed behind the settings text. The
 * layout, title, cell and text tests call free functions on values made in place. The last test
 * needs a real window, because the place depends on a digit count that the window has after a plan
 * check that passed.
 */
#include "MainWindowFixture.h"

#include "chanprog/ProtocolTable.h"
#include "chanprog/SettingsText.h"

#include <numeric>
#include <set>

using namespace chanprog;

TEST(ProtocolTable, RowsAndHeaderRowsFollowTheChannelCount) {
    struct Case {
        int channels;
        int rows;
        std::vector<int> headers;
    };
    // The first block has 30 channels under header row 1, the later ones up to 31. Channels 31 to
    // 61 take rows 33 to 63, so the next header is row 64. For 62 channels that makes 62 + 3
    // headers = 65 rows. A later header appears once a channel follows it; the first one is there
    // even without channels.
    const Case cases[] = {
        {0, 1, {1}},
        {1, 2, {1}},
        {30, 31, {1}},
        {31, 33, {1, 32}},
        {61, 63, {1, 32}},
        {62, 65, {1, 32, 64}},
        {92, 95, {1, 32, 64}},
        {93, 97, {1, 32, 64, 96}},
        {99, 103, {1, 32, 64, 96}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProtocolRowCount(c.channels), c.rows) << c.channels;
        EXPECT_EQ(ProtocolHeaderRows(c.rows), c.headers) << c.channels;
        // Header rows and channel rows fill the table, each row once.
        std::set<int> rows(c.headers.begin(), c.headers.end());
        // insert reports false for a row already taken by a header or another channel.
        for (int g = 1; g <= c.channels; ++g)
            EXPECT_TRUE(rows.insert(ProtocolChannelRow(g)).second) << g;
        EXPECT_EQ(int(rows.size()), c.rows) << c.channels;
        EXPECT_EQ(*rows.rbegin(), c.rows) << c.channels;
    }
    // First and last channel of the blocks, where a slip by one would show.
    const std::pair<int, int> blocks[] = {{1, 2},   {30, 31}, {31, 33}, {61, 63},
                                          {62, 65}, {92, 95}, {93, 97}, {99, 103}};
    for (auto [channel, row] : blocks)
        EXPECT_EQ(ProtocolChannelRow(channel), row) << channel;
}

TEST(ProtocolTable, TitlesAndWidthsAreTheProtocolsOwn) {
    EXPECT_EQ(ProtocolTitles[0], u"\u2116");
    // "Tон_Rx" and "Tон_Tx" begin with a Latin T, then Cyrillic.
    for (int col : {7, 8}) {
        EXPECT_EQ(ProtocolTitles[col][0], u'T') << col;
        EXPECT_EQ(ProtocolTitles[col][1], u'\u043E') << col;
        EXPECT_EQ(ProtocolTitles[col][2], u'\u043D') << col;
    }
    EXPECT_EQ(ProtocolTitles[10], u"Pmin");
    EXPECT_EQ(ProtocolTitles[11], u"Pmax");
    // The 0.0f start value makes accumulate add in float; an int start would cut off fractions at
    // every step.
    EXPECT_EQ(std::accumulate(ProtocolColumnWidths.begin(), ProtocolColumnWidths.end(), 0.0f), 807.0f);
}

TEST(ProtocolTable, CellsTakeTheGridTextsWithPminFirstAndTheBoxesAsSigns) {
    ChannelRow row;
    // Each cell names its own grid column, so a misplaced one can be recognised in the result.
    for (int c = 0; c < ColumnCount; ++c)
        row.Cells[c] = QString("c%1").arg(c);
    row.Cells[RxFreqColumn] = RxRepeaterMarker.toString();
    struct Case {
        bool scan, idTone, active;
        const char *s, *i, *a;
    };
    const Case cases[] = {{false, false, false, "-", "-", "-"},
                          {true, false, true, "+", "-", "+"},
                          {false, true, false, "-", "+", "-"}};
    for (const Case& c : cases) {
        row.Scan = c.scan;
        row.IdTone = c.idTone;
        row.Active = c.active;
        // Columns 10 and 11 change places, and the signs replace the grid texts of columns 12, 14
        // and 17.
        const std::array<QString, ProtocolColumnCount> expected = {"c0", "РЕТР_ПП", "c2", "c3",  "c4",  "c5",
                                                                   "c6", "c7",      "c8", "c9",  "c11", "c10",
                                                                   c.s,  "c13",     c.i,  "c15", "c16", c.a};
        EXPECT_EQ(ProtocolCells(row), expected);
    }
}

TEST(ProtocolTable, SettingsTextEndsEveryLineWithCrLf) {
    // An end already present is not doubled, blank lines stay, and empty text gets no line end.
    EXPECT_EQ(ProtocolSettingsText("[A]\nb=1"), "[A]\r\nb=1\r\n");
    EXPECT_EQ(ProtocolSettingsText("[A]\nb=1\n"), "[A]\r\nb=1\r\n");
    EXPECT_EQ(ProtocolSettingsText("a\r\n\nb"), "a\r\n\r\nb\r\n");
    EXPECT_EQ(ProtocolSettingsText(""), "");
}

// The table goes behind the first filler's blank whatever the settings text: for the template text that is
// the place the serial number's length, 230 and the check's digit count give; a longer text moves it along.
TEST_F(MainWindowFixture, ProtocolTableGoesBehindTheSettingsText) {
    // The digit count is used below, so the plan must be built and its check must pass first.
    main.N2Click();
    main.Edit1->setText("3");
    main.BitBtn1Click();
    main.N19Click();
    ASSERT_EQ(main.DataChecked, 1);
    const QString memo = main.Memo1->toPlainText();
    const QString settings = ProtocolSettingsText(memo);
    for (const QString serial : {"Т70К-12345", "", "1"})
        EXPECT_EQ(ProtocolTablePosition(serial, settings), serial.size() + 230 + main.SettingsDigitCount)
            << serial.toStdString();

    QStringList lines = memo.split('\n');
    lines.insert(1, SettingsLine(SerialNumberKey, "0A1B2C"));
    const QString longer = ProtocolSettingsText(lines.join('\n'));
    // The inserted line has 21 characters: 14 of the key, the equals sign and 6 digits. Its CR LF
    // moves the table by one position more, not two.
    EXPECT_EQ(ProtocolTablePosition("Т70К-12345", longer),
              ProtocolTablePosition("Т70К-12345", settings) + 22);
}
