#include "Unit1.h"
#include "platform/Colors.h"

#include "UnitMain.h"
#include "chanprog/RadioRead.h"
#include "chanprog/RadioWrite.h"
#include "chanprog/SettingsText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Sleep.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <algorithm>

using namespace chanprog;

namespace {


const QString Idle = QStringLiteral("- -");
const QString Writing = QStringLiteral("ПР");
const QString Reading = QStringLiteral("ПП");
const QString Lost = QStringLiteral("AK");

// Eats what the user typed or clicked while an exchange held the window thread.
class InputSink : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: return true;
        default: return false;
        }
    }
};

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

TForm1::TForm1(TFormMain& main, QWidget* parent) : QWidget(parent), FormMain(main) {
    setupUi(this);
    // No system menu and no close box: "Выход" is the only way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    if (auto* screen = QApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());

    setColor(this, QPalette::Window, platform::clPurple);
    Gauge1->setKind(platform::Gauge::Kind::Vertical);
    Gauge1->setBackColor(platform::clMaroon);
    Gauge1->setForeColor(platform::clGreen);
    QFont statusFont = StaticText1->font();
    statusFont.setPixelSize(16);
    StaticText1->setFont(statusFont);
    setColor(StaticText1, QPalette::Window, platform::clGray);
    setColor(StaticText1, QPalette::WindowText, platform::clMaroon);
    Shape1->setKind(platform::Shape::Kind::RoundRect);
    Shape1->setBrush(Qt::black);
    Shape4->setKind(platform::Shape::Kind::Square);
    Shape4->setBrush(Qt::black);
    Shape3->setKind(platform::Shape::Kind::RoundRect);
    Shape3->setBrush(QBrush(platform::clPurple, Qt::DiagCrossPattern));
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) setColor(button, QPalette::ButtonText, platform::clNavy);
    setColor(Panel1, QPalette::Window, platform::clMaroon);
    for (QRadioButton* radio : {RadioButton1, RadioButton2}) setColor(radio, QPalette::WindowText, platform::clAqua);

    platform::connectHandler(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    platform::connectHandler(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    platform::connectHandler(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
}

TForm1::~TForm1() = default;

void TForm1::BitBtn1Click() {
    hide();
    FormMain.setWindowState(Qt::WindowNoState);
    FormMain.show();
    FormMain.Panel1->show();
    FormMain.Memo1->show();
    FormMain.StringGrid1->show();
}

radiolink::ProgrammerLink& TForm1::openLink() {
    LinkPort = std::make_unique<radiolink::ProgrammerLink>(PortFactory);
    LinkPort->onReplyLost = [this] { showLost(); };
    LinkPort->CreatePort();
    LinkPort->OpenPort(RadioButton1->isChecked() ? 1 : 2);
    return *LinkPort;
}

void TForm1::transfer(const std::function<void(radiolink::ProgrammerLink&)>& body) {
    radiolink::ProgrammerLink* link = nullptr;
    try {
        link = &openLink();
    } catch (...) {
        // Nothing went over the line: the window is idle as before.
        StaticText1->setText(Idle);
        enableButtons();
        throw;
    }
    try {
        body(*link);
    } catch (...) {
        // An exchange that an error cut short did not end normally, as one whose answer never came.
        link->ClosePort();
        StaticText1->setText(Lost);
        enableButtons();
        throw;
    }
}

void TForm1::dropInputMadeMeanwhile() {
    InputSink sink;
    qApp->installEventFilter(&sink);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&sink);
}

void TForm1::enableButtons() {
    dropInputMadeMeanwhile();
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) button->setEnabled(true);
}

void TForm1::showLost() {
    StaticText1->setText(Lost);
    enableButtons();
}

void TForm1::BitBtn2Click() {
    if (FormMain.DataChecked == 0) {
        platform::ShowMessage("Введенные данные не будут переданы, так как они не проверены.");
        return;
    }
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) button->setEnabled(false);
    StaticText1->setText(Writing);
    transfer([this](radiolink::ProgrammerLink& link) { writeImage(link); });
}

void TForm1::writeImage(radiolink::ProgrammerLink& link) {
    Gauge1->SetProgress(0);
    const std::vector<std::uint8_t> bytes = WriteBytes(FormMain.Image);
    std::size_t next = 0;
    auto sendNext = [&] {
        link.SendByte(bytes[next++]);
        return link.WaitReply();
    };
    while (next < WriteHeaderSize) {
        if (!sendNext()) return;
        if (next == WriteGaugeByte33) Gauge1->SetProgress(33);
        else if (next == WriteGaugeByte66) Gauge1->SetProgress(66);
        else if (next == WriteGaugeByte100) Gauge1->SetProgress(100);
    }
    platform::Sleep(200);
    Gauge1->SetProgress(0);
    const int n = WriteRecordCount(FormMain.Image);
    for (int j = 1; j <= n; ++j) {
        for (int k = 0; k < RecordSize; ++k)
            if (!sendNext()) return;
        Gauge1->SetProgress(WriteRecordGauge(j, n));
    }
    Gauge1->SetProgress(100);
    link.DiscardQueues();
    link.ClosePort();
    StaticText1->setText(Idle);
    enableButtons();
}

void TForm1::BitBtn3Click() {
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    StaticText1->setText(Reading);
    transfer([this](radiolink::ProgrammerLink& link) { readImage(link); });
}

void TForm1::readImage(radiolink::ProgrammerLink& link) {
    link.DiscardQueues();
    link.SendByte(ReadCommand);
    QPlainTextEdit* memo = FormMain.Memo1;
    platform::StringGrid* grid = FormMain.StringGrid1;
    RadioImage& image = FormMain.Image;
    memo->clear();
    Gauge1->SetProgress(100);
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(false);
    memo->appendPlainText(SettingsSectionLine());

    // A missing byte keeps whatever was stored and shown so far.
    auto timedOut = [&] {
        StaticText1->setText(Lost);
        enableButtons();
        link.ClosePort();
    };
    for (std::size_t b = 0; b < ReplyHeaderBlocks.size(); ++b) {
        const ReplyBlock& block = ReplyHeaderBlocks[b];
        auto store = [&](std::size_t i, std::uint8_t byte) {
            StoreReplyByte(image, block.first + static_cast<int>(i), byte);
            if (b == ReplyToneBlock) memo->appendPlainText(ToneLine(static_cast<int>(i) + 1, byte));
        };
        if (!link.ReceiveBytes(block.count, store, block.pollLimit)) return timedOut();
        if (b == 0) {
            memo->appendPlainText(SerialNumberLine(image));
            memo->appendPlainText(IdNumberLine(image));
        }
    }
    for (const QString& line : SettingsLines(image)) memo->appendPlainText(line);

    // More records than the image holds are taken off the line and dropped.
    const int reported = image.GeneralSettings[ChannelCount];
    const int n = std::min(reported, MaxChannels);
    image.GeneralSettings[ChannelCount] = static_cast<std::uint8_t>(n);
    FormMain.setNewTableRowCount(n + 1);
    if (reported > 0) {
        const std::uint8_t step = ReadGaugeStep(reported);
        ChannelRecord dropped{};
        for (int j = 0; j < reported; ++j) {
            ChannelRecord& place = j < n ? image.ChannelRecords[j] : dropped;
            if (!link.ReceiveBytes(place, RecordPollLimit)) return timedOut();
            Gauge1->SetProgress(std::max(0, Gauge1->Progress() - step));
        }
    }

    FormMain.AddCheckBoxes();
    FormMain.AddCheckBoxes_1();
    FormMain.AddCheckBoxes_2();
    FormMain.PrevRowCount = static_cast<std::uint8_t>(grid->RowCount());
    for (int i = 1; i <= n; ++i) {
        const ChannelRow row = DecodeChannelRow(image.ChannelRecords[i - 1], image.GeneralSettings[DcsMode], FormMain.Band);
        for (int c = 0; c < ColumnCount; ++c)
            if (c != ScanColumn && c != IdToneColumn && c != ActiveColumn) grid->SetCells(c, i, row.Cells[c]);
        const std::pair<int, bool> boxes[] = {{ScanColumn, row.Scan}, {IdToneColumn, row.IdTone}, {ActiveColumn, row.Active}};
        for (auto [c, checked] : boxes)
            if (QCheckBox* box = FormMain.checkBox(c, i)) box->setChecked(checked);
    }
    memo->appendPlainText(SpecialChannelLine(image, n));

    link.DiscardQueues();
    link.ClosePort();
    Gauge1->SetProgress(0);
    StaticText1->setText(Idle);
    dropInputMadeMeanwhile();
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(true);
    for (int c = 0; c < ColumnCount; ++c) grid->SetCells(c, 0, ColumnTitles[c].toString());
    grid->show();
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    FormMain.checkModuleItem(image.ModuleType);
    if (reported > MaxChannels)
        platform::ShowMessage("Станция передала " + QString::number(reported) + " каналов, приняты первые 99.");
}
