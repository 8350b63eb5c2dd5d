// The protocol window: the protocol's serial number and the button that builds the protocol document.
#pragma once

#include "platform/office/Word.h"
#include "ui_UnitP.h"

#include <QWidget>
#include <cstdint>

class TFormMain;

class TFormProtokol : public QWidget, public Ui::TFormProtokol {
    Q_OBJECT
public:
    explicit TFormProtokol(TFormMain& main, QWidget* parent = nullptr);

    TFormMain& FormMain;

    // The word processor, the protocol's document and the formatting at its insertion point.
    platform::WordApplication WordApplication1;
    platform::WordDocument WordDocument1;
    platform::WordParagraphFormat WordParagraphFormat1;
    platform::WordFont WordFont1;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void addChannelTable(int position);
};

// Formats and titles a header row of the document's first table; leaves the insertion point in the row.
void FillHeaderRow(TFormProtokol& FormProtokol, std::uint8_t Row);
