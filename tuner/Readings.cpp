/*
 * Turns raw reading bytes into display text, keeping no state and leaving the showing to the
 * caller.
 */
#include "Readings.h"

#include "platform/Rtl.h"

namespace tuner {

namespace {

QString dacItem(const char* name, std::uint8_t code) {
    // 5.0 makes the division floating-point: code 128 gives 128 * 5 / 255, about 2.51 V.
    return QString::fromLatin1(name) + QString::number(code) + "=" + platform::Format("%3.2f", code * 5.0 / 255) +
           "В  ";
}

void pad(QString& a, QString& b) {
    // Both lines grow to the longer one, so the items added next start in the same column.
    const qsizetype width = std::max(a.size(), b.size());
    a = a.leftJustified(width);
    b = b.leftJustified(width);
}

} // namespace

QStringList DacLines(std::span<const std::uint8_t, 8> d) {
    QString line1 = dacItem("P1=", d[0]);
    // Items follow the display order, not the order received: POW is d[3], TUN is d[1].
    QString line2 = dacItem("POW=", d[3]);
    pad(line1, line2);
    line1 += dacItem("MOD1=", d[5]);
    line2 += dacItem("MOD2=", d[4]);
    pad(line1, line2);
    line1 += dacItem("TUN=", d[1]);
    line2 += dacItem("CORF=", d[2]);
    pad(line1, line2);
    const QString line3 = dacItem("VC=", d[7]) + dacItem("AF1=", d[6]);
    return {line1, line2, line3};
}

QString ReflForwLine(std::uint8_t refl, std::uint8_t forw) {
    return "REFL= " + QString::number(refl) + "     FORW= " + QString::number(forw);
}

QString DateCaption(std::span<const std::uint8_t, 4> date) {
    auto part = [](std::uint8_t b) { return b < 10 ? "0" + QString::number(b) : QString::number(b); };
    // Bytes 5, 3, 20, 24 give 05.03.2024; the last two form the year without a dot.
    return "Дата: " + part(date[0]) + "." + part(date[1]) + "." + part(date[2]) + part(date[3]);
}

} // namespace tuner
