/*
 * Translates between cell texts and code bytes by searching or indexing the constant tables, with
 * NoneCode standing in for index 0 in both directions.
 */
#include "chanprog/CodeTables.h"

namespace chanprog {

namespace {

// Starts at 1 because entry 0 is NoneText, answered above as 200. "67,0" stands at 1 and 34 and
// gives 1.
template <std::size_t N>
std::optional<std::uint8_t> firstIndexOf(const std::array<QStringView, N>& table, const QString& text) {
    if (text == NoneText) return NoneCode;
    for (std::size_t i = 1; i < N; ++i)
        if (table[i] == text) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

template <std::size_t N> QStringList textsOf(const std::array<QStringView, N>& table) {
    QStringList texts;
    for (QStringView t : table)
        texts << t.toString();
    return texts;
}

} // namespace

std::optional<std::uint8_t> CtcssCodeOf(const QString& text) {
    return firstIndexOf(CtcssTones, text);
}

std::optional<std::uint8_t> DcsCodeOf(const QString& text, std::uint8_t dcsMode) {
    std::optional<std::uint8_t> code = firstIndexOf(DcsCodes, text);
    // NoneCode must not reach the 84-entry partner table. Inverted, "023" is code 1 and becomes
    // DcsInverse[0] = 8.
    if (code && *code != NoneCode && dcsMode == DcsModeInverted) return DcsInverse[*code - 1];
    return code;
}

QString CtcssTextOf(std::uint8_t code) {
    if (code >= 1 && code < CtcssTones.size()) return CtcssTones[code].toString();
    return NoneText.toString();
}

QString DcsTextOf(std::uint8_t code, std::uint8_t dcsMode) {
    if (code < 1 || code >= DcsCodes.size()) return NoneText.toString();
    // Undoes DcsCodeOf: stored 8 becomes DcsInverse[7] = 1, "023".
    return DcsCodes[dcsMode == DcsModeDirect ? code : DcsInverse[code - 1]].toString();
}

QStringList CtcssToneTexts() {
    return textsOf(CtcssTones);
}
QStringList DcsCodeTexts() {
    return textsOf(DcsCodes);
}

} // namespace chanprog
