/*
 * Builds the protocol as a Word document out of the main window's settings text, channel count and
 * table. BitBtn1Click binds the Word members to a new document, types the heading, the number and
 * the settings at the selection, and then has addChannelTable insert the table at a position
 * computed beforehand. FillHeaderRow writes the first row and the headers repeated further down.
 * Both helpers work through the members bound in BitBtn1Click, so they can only run after that
 * binding.
 */
#include "UnitP.h"

#include "UnitMain.h"
#include "chanprog/ProtocolTable.h"
#include "platform/Colors.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>

using namespace chanprog;
using namespace platform;

TFormProtokol::TFormProtokol(TFormMain& main, QWidget* parent) : QWidget(parent), FormMain(main) {
    setupUi(this);
    // Minimise only, no system menu: "Выход" is the only way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Comes after setupUi, which gives the window the size that is frozen here.
    setFixedSize(size());
    // Qt returns null when there is no screen; the window then keeps its default place.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    QPalette navy = BitBtn1->palette();
    navy.setColor(QPalette::ButtonText, platform::clNavy);
    for (QPushButton* button : {BitBtn1, BitBtn2})
        button->setPalette(navy);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    Label1->adjustSize(); // the fonts here run wider than the layout's: the caption must not be cut
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    platform::connectHandler(BitBtn1, &QPushButton::clicked, this, &TFormProtokol::BitBtn1Click);
    platform::connectHandler(BitBtn2, &QPushButton::clicked, this, &TFormProtokol::BitBtn2Click);
}

void TFormProtokol::BitBtn1Click() {
    // Making a template or marking a repeater clears DataChecked, so a table changed that way
    // needs a new check first.
    if (FormMain.DataChecked == 0) {
        ShowMessage("Пока не будет произведена проверка данных, протокол создаваться не будет");
        return;
    }
    WordApplication1.Connect();
    // The order matters: the document has to exist before ActiveDocument can return it, and the
    // font and paragraph format are taken from the selection in that document.
    WordApplication1.Documents().Add();
    WordDocument1.ConnectTo(WordApplication1.ActiveDocument());
    WordFont1.ConnectTo(WordApplication1.Selection().Font());
    WordParagraphFormat1.ConnectTo(WordApplication1.Selection().ParagraphFormat());

    word::PageSetup page = WordDocument1.PageSetup();
    page.SetOrientation(wdOrientLandscape);
    page.SetLeftMargin(25);
    page.SetRightMargin(25);
    page.SetTopMargin(75);
    page.SetBottomMargin(63);
    // These options belong to the word processor, not to the document just added.
    word::Options options = WordApplication1.Options();
    options.SetCheckSpellingAsYouType(false);
    options.SetCheckGrammarAsYouType(false);

    // The format is set at the insertion point before the text is typed, so that the text takes it
    // on. Each "\r" ends a paragraph.
    WordParagraphFormat1.SetAlignment(wdAlignParagraphCenter);
    WordFont1.SetBold(1);
    WordFont1.SetSize(20);
    WordApplication1.Selection().TypeText(ProtocolHeading.toString() + "\r");
    WordApplication1.Selection().TypeText(Edit1->text() + "\r");
    WordApplication1.Selection().Collapse(wdCollapseEnd);

    WordParagraphFormat1.SetAlignment(wdAlignParagraphLeft);
    WordFont1.SetBold(0);
    WordFont1.SetSize(12);
    WordApplication1.Selection().TypeText("\r");
    const QString settings = ProtocolSettingsText(FormMain.Memo1->toPlainText());
    WordApplication1.Selection().TypeText(settings + "\r");
    WordApplication1.Selection().Collapse(wdCollapseEnd);

    // Right behind the settings text, whatever it holds: a position counted from the template's text would
    // split a longer settings text.
    const int P = ProtocolTablePosition(Edit1->text(), settings);
    // Typing these paragraphs moves the insertion point on, while the table goes in at P, which
    // was computed without them.
    for (int i = 0; i < ProtocolFillerCount; ++i)
        WordApplication1.Selection().TypeText(" \r");

    addChannelTable(P);

    WordApplication1.Selection().Collapse(wdCollapseEnd);
    WordApplication1.Disconnect();
}

void TFormProtokol::addChannelTable(int position) {
    // The number of channels comes from the image, not from the grid, so the two can differ; the
    // loop below copes with a grid that is shorter.
    const int N = FormMain.Image.GeneralSettings[ChannelCount];
    // R has to cover the header, N channels and a row for each header repeated among them: with N
    // = 16 the last channel lands in row 17, or in row 18 after one repeated header.
    const int R = ProtocolRowCount(N);
    WordDocument1.Tables().Add(WordDocument1.Range(position), R, ProtocolColumnCount);
    WordDocument1.Tables().Item(1).Range().Paragraphs().SetAlignment(wdAlignParagraphCenter);
    // Word counts columns, rows and tables from 1, the arrays here from 0.
    for (int k = 1; k <= ProtocolColumnCount; ++k)
        WordDocument1.Tables().Item(1).Columns().Item(k).SetWidth(ProtocolColumnWidths[k - 1]);
    FillHeaderRow(*this, 1);
    WordApplication1.SetVisible(true);

    // A row the grid no longer has, or one without boxes, reads as empty texts and unchecked boxes.
    const ChannelRows rows = FormMain.tableRows();
    int TableRow = 2;
    for (int g = 1; g <= N; ++g) {
        // A repeated header goes in front of channel g and takes a row of its own, so TableRow
        // runs further ahead of g each time. If the first one came at g = 20, it would fill row 21
        // and channel 20 would go to row 22.
        if (std::ranges::count(ProtocolRepeatedHeaderChannels, g) > 0) {
            FillHeaderRow(*this, std::uint8_t(TableRow));
            ++TableRow;
        }
        const ChannelRow row = g <= int(rows.size()) ? rows[size_t(g - 1)] : ChannelRow{};
        const auto cells = ProtocolCells(row);
        for (int col = 1; col <= ProtocolColumnCount; ++col)
            WordDocument1.Tables().Item(1).Cell(TableRow, col).Range().SetText(cells[size_t(col - 1)]);
        ++TableRow;
    }
}

void TFormProtokol::BitBtn2Click() {
    hide();
    // Drops a minimised or maximised state first, so that the main window comes back at its normal
    // size.
    FormMain.setWindowState(Qt::WindowNoState);
    FormMain.show();
}

void FillHeaderRow(TFormProtokol& FormProtokol, std::uint8_t Row) {
    for (int col = 1; col <= ProtocolColumnCount; ++col) {
        // The font is set through the selection, so each cell has to be selected before its size
        // and weight are changed.
        FormProtokol.WordDocument1.Tables().Item(1).Cell(Row, col).Select();
        FormProtokol.WordApplication1.Selection().Font().SetSize(11);
        FormProtokol.WordApplication1.Selection().Font().SetBold(1);
    }
    for (int col = 1; col <= ProtocolColumnCount; ++col) {
        FormProtokol.WordDocument1.Tables().Item(1).Cell(Row, col).Range().SetText(
            ProtocolTitles[size_t(col - 1)].toString());
    }
    // Reduces the selection to an insertion point, so that text typed next would not replace a
    // selected cell.
    FormProtokol.WordApplication1.Selection().Collapse(wdCollapseEnd);
}
