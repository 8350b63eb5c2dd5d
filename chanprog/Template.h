// The plan template: the tests of its three fields and the channel rows that it makes.
#pragma once

#include "chanprog/ChannelTable.h"
#include "chanprog/RadioImage.h"

#include <QString>
#include <optional>

namespace chanprog {

struct TemplateRefusal {
    QString Message;
    bool ErrorSound = false; // the critical-stop sound comes before the message
};

// The tests in their order: the count's length, the start and then the offset on the raster, the start within
// the band; the first that fails. A start or offset that is no number raises EConvertError.
std::optional<TemplateRefusal> CheckTemplate(const QString& count, const QString& start, const QString& offset,
                                             const BandValues& band);

// The rows of a checked template: channel i on start + offset x (i - 1), held at the band's top, with the
// default cells and boxes. A count that is no number raises EConvertError.
ChannelRows TemplateRows(const QString& count, const QString& start, const QString& offset, const BandValues& band);

} // namespace chanprog
