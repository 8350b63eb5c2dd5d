/*
 * Builds the press and release events a widget would get from X11 and sends them to it directly. A
 * character is looked up by its us label in a table of key rows, which gives the key code and the
 * character the chosen layout types. Other keys have a table of their own, and F1 to F12 are
 * computed. Both PressKey functions end in deliver(), or throw std::invalid_argument for a key
 * they do not know.
 */
#include "Keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace support {

namespace {

// A row of character keys: the XKB key code of its first key, then each key's us, shifted us, ru, shifted
// ru, phonetic, shifted phonetic, fr and shifted fr character. A layout's text that ends early leaves the
// keys after it out.
struct KeyRow {
    // A key's code is this plus its index in the text: "e" has index 2 in the row from 24, so its
    // code is 26.
    unsigned firstKeyCode;
    std::string_view us, usShifted;
    // UTF-16 gives each of these characters one unit, so one index finds the same key in every
    // text; in UTF-8 a Cyrillic letter would take two bytes and shift the rest.
    std::u16string_view ru, ruShifted, phonetic, phoneticShifted, fr, frShifted;
};

const std::array<KeyRow, 6> rows{{
    {10, "1234567890-=", "!@#$%^&*()_+", u"1234567890-=", u"!\"№;%:?*()_+", u"1234567890-ь", u"!@ёЁъЪ&*()_Ь",
     u"&é\"'(-è_çà)=", u"1234567890°+"},
    {24, "qwertyuiop[]", "QWERTYUIOP{}", u"йцукенгшщзхъ", u"ЙЦУКЕНГШЩЗХЪ", u"явертыуиопшщ", u"ЯВЕРТЫУИОПШЩ",
     u"azertyuiop", u"AZERTYUIOP"},
    {38, "asdfghjkl;'`", "ASDFGHJKL:\"~", u"фывапролджэё", u"ФЫВАПРОЛДЖЭЁ", u"асдфгчйкл;'ю", u"АСДФГЧЙКЛ:\"Ю",
     u"qsdfghjklmù", u"QSDFGHJKLM%"},
    {51, "\\", "|", u"\\", u"/", u"э", u"Э", u"*", u"µ"},
    {52, "zxcvbnm,./", "ZXCVBNM<>?", u"ячсмитьбю.", u"ЯЧСМИТЬБЮ,", u"зхцжбнм,./", u"ЗХЦЖБНМ<>?",
     u"wxcvbn,;:!", u"WXCVBN?./§"},
    {65, " ", " ", u" ", u" ", u" ", u" ", u" ", u" "},
}};

struct CharKey {
    unsigned keyCode;
    char16_t typed;
};

// The key that the us layout labels `usKey` (either level), and the character it types under the layout.
CharKey findCharKey(Layout layout, char usKey, bool& shifted) {
    for (const KeyRow& row : rows) {
        // The plain level goes first because a blank is on both levels and must not turn Shift on.
        for (bool shift : {false, true}) {
            const std::size_t at = (shift ? row.usShifted : row.us).find(usKey);
            if (at == std::string_view::npos) continue;
            // Shift can come from the caller or from the label and is never taken back: "/" with
            // Shift held has index 9 and types the "," of ruShifted, and "?" does so without the
            // caller's Shift.
            shifted = shifted || shift;
            const unsigned keyCode = row.firstKeyCode + unsigned(at);
            if (layout == Layout::Us) return {keyCode, char16_t((shifted ? row.usShifted : row.us)[at])};
            const std::u16string_view typed = layout == Layout::Ru ? (shifted ? row.ruShifted : row.ru)
                                              : layout == Layout::RuPhonetic
                                                  ? (shifted ? row.phoneticShifted : row.phonetic)
                                                  : (shifted ? row.frShifted : row.fr);
            // The fr text of the row from 24 has ten characters, so "[" with index 10 ends here.
            if (at >= typed.size())
                throw std::invalid_argument(std::string("not in the table of the ") + LayoutName(layout) +
                                            ": " + usKey);
            return {keyCode, typed[at]};
        }
    }
    throw std::invalid_argument(std::string("no such key on the keyboard: ") + usKey);
}

struct SpecialKey {
    Qt::Key key;
    unsigned keyCode;
    quint32 keysym;
    const char* text;
};

// Return and Enter type the same text and differ in key(), key code and keysym. Keys that only
// move the cursor have an empty text.
const SpecialKey specialKeys[] = {
    {Qt::Key_Return, 36, 0xff0d, "\r"},    {Qt::Key_Enter, 104, 0xff8d, "\r"},
    {Qt::Key_Tab, 23, 0xff09, "\t"},       {Qt::Key_Backspace, 22, 0xff08, "\b"},
    {Qt::Key_Delete, 119, 0xffff, "\x7f"}, {Qt::Key_Escape, 9, 0xff1b, "\x1b"},
    {Qt::Key_Left, 113, 0xff51, ""},       {Qt::Key_Up, 111, 0xff52, ""},
    {Qt::Key_Right, 114, 0xff53, ""},      {Qt::Key_Down, 116, 0xff54, ""},
    {Qt::Key_Home, 110, 0xff50, ""},       {Qt::Key_End, 115, 0xff57, ""},
};

// X11's state bits: Shift, Control, and the second layout group.
quint32 nativeModifiers(Layout layout, Qt::KeyboardModifiers modifiers) {
    // The group number sits from bit 13 up: 0x2000 is the second group and 0x4000 the third, while
    // us, the first, adds nothing.
    quint32 state = layout == Layout::Ru || layout == Layout::RuPhonetic ? 0x2000
                    : layout == Layout::Fr                               ? 0x4000
                                                                         : 0;
    if (modifiers & Qt::ShiftModifier) state |= 0x1;
    if (modifiers & Qt::ControlModifier) state |= 0x4;
    return state;
}

void deliver(QWidget* target, int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, quint32 keysym,
             quint32 state, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, keysym, state, text);
    // sendEvent returns after the widget has handled the event and does not take ownership, so the
    // events can live on the stack and the release follows a finished press.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, keysym, state, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

const char* LayoutName(Layout layout) {
    switch (layout) {
    case Layout::Us:
        return "us layout";
    case Layout::Ru:
        return "ru layout";
    case Layout::RuPhonetic:
        return "ru phonetic layout";
    case Layout::Fr:
        return "fr layout";
    }
    return "?";
}

void PressKey(QWidget* target, Layout layout, char usKey, Qt::KeyboardModifiers modifiers) {
    bool shifted = modifiers & Qt::ShiftModifier;
    const CharKey k = findCharKey(layout, usKey, shifted);
    // findCharKey sets shifted for a label such as "A", and the event must then carry Shift as if
    // it were held.
    if (shifted) modifiers |= Qt::ShiftModifier;
    const QChar typed(k.typed);
    // X11 reports the upper case of a letter as key(), and Unicode keysyms for letters past Latin-1.
    const int key = typed.toUpper().unicode();
    // The "m" key under ru types U+044C, which gives the key 0x042C and the keysym 0x100044C; "é"
    // under fr keeps 0xE9 as its keysym.
    const quint32 keysym = typed.unicode() < 0x100 ? typed.unicode() : 0x1000000 + typed.unicode();
    // With Control the event has no text, so a widget that inserts the text of a key types
    // nothing.
    const QString text = modifiers & Qt::ControlModifier ? QString() : QString(typed);
    deliver(target, key, modifiers, k.keyCode, keysym, nativeModifiers(layout, modifiers), text);
}

void PressKey(QWidget* target, Layout layout, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    for (const SpecialKey& k : specialKeys) {
        if (k.key != key) continue;
        deliver(target, key, modifiers, k.keyCode, k.keysym, nativeModifiers(layout, modifiers),
                QString::fromLatin1(k.text));
        return;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        const int n = key - Qt::Key_F1;
        // The key codes come in two runs: F1 to F10 are 67 to 76, F11 and F12 are 95 and 96. The
        // keysyms run on without a gap.
        deliver(target, key, modifiers, n < 10 ? 67 + n : 95 + n - 10, 0xffbe + n,
                nativeModifiers(layout, modifiers), QString());
        return;
    }
    throw std::invalid_argument("no such key in the keyboard table: " + std::to_string(key));
}

void TypeKeys(Layout layout, const char* usKeys) {
    // The focus is asked for anew before each key, since a key may move it. A line break or tab is
    // in no key row and throws, after the keys before it have been sent.
    for (const char* c = usKeys; *c; ++c)
        PressKey(QApplication::focusWidget(), layout, *c);
}

} // namespace support
