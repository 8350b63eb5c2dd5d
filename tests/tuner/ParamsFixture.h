// A shown tuning window on a scripted line whose radio answers the calibration commands.
#pragma once

#include "TunerFixture.h"

#include "tuner/ParamBlock.h"

#include <QLineEdit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

// The radio's side of the calibration commands: an answer to every acknowledged byte, the block after
// 70, the station type after 170, 20, 97. It can fall silent after a number of bytes it sent.
struct CalibrationRadio {
    explicit CalibrationRadio(support::FakeLine& line) : line_(line) {
        line_.onSend = [this](std::uint8_t byte) { received(byte); };
    }

    tuner::ParamValues block{};
    std::uint8_t stationType = 0;
    // How many bytes it sends before it falls silent.
    std::size_t sendLimit = std::numeric_limits<std::size_t>::max();
    // Bytes of the block it sends after 70.
    std::size_t blockBytes = tuner::ParamCount;
    std::size_t bytesSent = 0;

    // Back to waiting for a command, answering everything.
    void reset() {
        rest_ = 0;
        bytesSent = 0;
        sendLimit = std::numeric_limits<std::size_t>::max();
    }

private:
    void send(std::uint8_t byte) {
        if (bytesSent >= sendLimit) return;
        ++bytesSent;
        line_.arrive(byte);
    }
    void received(std::uint8_t byte) {
        if (rest_ == 0) {
            command_ = byte;
            if (byte == 70) {
                for (std::size_t i = 0; i < blockBytes; ++i)
                    send(block[i]);
                return;
            }
            // The front-panel bytes and the scrambler are not answered.
            if (byte != 55 && byte != 60 && byte != 170) return;
            rest_ = byte == 55 ? 3 : byte == 60 ? 34 : 2;
            send(0xA5);
            return;
        }
        --rest_;
        send(0xA5);
        if (command_ == 170 && rest_ == 0 && byte == 97) send(stationType);
    }

    support::FakeLine& line_;
    std::uint8_t command_ = 0;
    int rest_ = 0;
};

struct ParamsFixture : TunerFixture {
    void SetUp() override {
        TunerFixture::SetUp();
        makeForm().show();
    }

    // A connect that the radio answered, with the line's record and the pauses cleared after it.
    void connect() {
        connectForm();
        radio.reset();
    }

    // The window's block as a plain value.
    tuner::ParamValues block() const {
        tuner::ParamValues values{};
        std::copy(form->ParamBlock.begin(), form->ParamBlock.end(), values.begin());
        return values;
    }
    void setBlock(const tuner::ParamValues& values) {
        std::copy(values.begin(), values.end(), form->ParamBlock.begin());
    }

    // Every field and grid cell with a distinct valid text, parameter p showing base + p.
    void fillWindow(int base = 100) {
        for (int col = 1; col <= 2; ++col)
            for (int row = 1; row <= 6; ++row)
                form->StringGrid1->SetCells(col, row, QString::number(base + tuner::GridParam(col, row)));
        const auto edits = form->paramEdits();
        for (std::size_t i = 0; i < edits.size(); ++i)
            edits[i]->setText(QString::number(base + tuner::ParamFields[i].param));
    }
    // What the window shows for parameter p (grid or field), or "" for 13 to 17.
    QString shown(int p) const {
        if (p <= 12) return form->StringGrid1->Cells((p - 1) / 6 + 1, (p - 1) % 6 + 1);
        const auto edits = form->paramEdits();
        for (std::size_t i = 0; i < edits.size(); ++i)
            if (tuner::ParamFields[i].param == p) return edits[i]->text();
        return {};
    }
    QLineEdit* field(int p) const {
        const auto edits = form->paramEdits();
        for (std::size_t i = 0; i < edits.size(); ++i)
            if (tuner::ParamFields[i].param == p) return edits[i];
        return nullptr;
    }

    QStringList events() const { return support::UiRecorder::instance().events; }

    CalibrationRadio radio{line};
};

// The lost-answer box as the recorder logs it.
inline QString replyLost() {
    return "message:" + radiolink::TunerLink::ReplyLostText;
}
