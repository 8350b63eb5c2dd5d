// The plan check: tests the settings text and the channel rows rule by rule while it builds the radio image.
#pragma once

#include "chanprog/ChannelTable.h"
#include "chanprog/RadioImage.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace chanprog {

struct CheckOutcome {
    bool passed = false;
    // The first broken rule's message, or the success message.
    QString message;
    // The error sound (MessageBeep 16) comes before the message.
    bool errorSound = false;

    bool operator==(const CheckOutcome&) const = default;
};

// The scratch file through which the settings text is parsed; it stays after the check.
QString ScratchFileName();

// Tests every rule in its order and encodes each value into the image as soon as it passed; digitCount starts
// at 0 and grows with the widths of some settings. Stops at the first broken rule and keeps what was done. A
// cell or setting that is no number, and a scratch file that cannot be written, end it with the platform's
// error. The serial number bytes, ModuleType and RadioType are left alone.
CheckOutcome CheckPlan(const QStringList& settingsLines, const ChannelRows& rows, const BandValues& band,
                       RadioImage& image, std::uint8_t& digitCount);

} // namespace chanprog
