// The radio's readings as the console shows them: DAC codes with voltages, REFL/FORW, processor date.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace tuner {

// Three lines for the DAC codes d1 to d8 in the order received; lines 1 and 2 keep their items in columns.
QStringList DacLines(std::span<const std::uint8_t, 8> codes);
// "REFL= r     FORW= f".
QString ReflForwLine(std::uint8_t refl, std::uint8_t forw);
// The date button's caption for the four date bytes.
QString DateCaption(std::span<const std::uint8_t, 4> date);

} // namespace tuner
