#include "VirtualKey.h"

#include <QChar>
#include <QKeyEvent>
#include <array>
#include <string_view>

namespace platform {

namespace {

// The Latin letters of the letter keys, row by row, and the XKB key code of each row's first key; X11 and
// Wayland both report XKB key codes (the kernel's code plus 8) as the native scan code.
struct LetterRow {
    unsigned firstKeyCode;
    std::string_view letters;
};
constexpr std::array<LetterRow, 3> letterRows{{{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}}};

int letterAtScanCode(unsigned scanCode) {
    for (const LetterRow& row : letterRows)
        if (scanCode >= row.firstKeyCode && scanCode < row.firstKeyCode + row.letters.size())
            return row.letters[scanCode - row.firstKeyCode];
    return 0;
}

// Where the Russian layout's letters stand on the Latin keys, for events that carry no scan code.
int letterUnderRussian(int qtKey) {
    static constexpr std::u16string_view russian = u"ЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ";
    static constexpr std::string_view latin = "QWERTYUIOPASDFGHJKLZXCVBNM";
    const std::size_t at = russian.find(char16_t(qtKey));
    return qtKey > 0xFFFF || at == std::u16string_view::npos ? 0 : latin[at];
}

// A letter of an alphabet other than the Latin one: a layout that puts no Latin letter on the key. Signs,
// digits and Latin letters such as "é" keep their own code, wherever the layout puts them.
bool nonLatinLetter(int qtKey) {
    if (qtKey <= 0 || qtKey > 0xFFFF) return false;
    const QChar ch{char16_t(qtKey)};
    return ch.isLetter() && ch.script() != QChar::Script_Latin;
}

} // namespace

int VirtualKeyCode(const QKeyEvent& key) {
    const int qtKey = key.key();
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return 13;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (!nonLatinLetter(qtKey)) return qtKey;
    // A key that is known stands for itself: a layout may put such a letter on a sign's key, which is no M.
    if (const quint32 scanCode = key.nativeScanCode()) {
        const int letter = letterAtScanCode(scanCode);
        return letter ? letter : qtKey;
    }
    if (const int letter = letterUnderRussian(qtKey)) return letter;
    return qtKey;
}

} // namespace platform
