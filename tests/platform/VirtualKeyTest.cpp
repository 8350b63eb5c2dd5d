#include "platform/VirtualKey.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using platform::VirtualKeyCode;

TEST(VirtualKeyCode, GivesALetterKeyItsLatinCodeUnderEveryLayout) {
    struct Case {
        int qtKey;
        quint32 scanCode; // 0: an event made without one
        const char16_t* text;
        int code;
    } const cases[] = {
        {Qt::Key_M, 58, u"m", 77},
        {Qt::Key_M, 0, u"M", 77},
        {0x042C, 58, u"ь", 77}, // the M key under the Russian layout
        {0x042C, 0, u"Ь", 77},
        {0x0419, 24, u"й", 'Q'},
        {0x042F, 52, u"я", 'Z'},
        {0x0411, 59, u"б", 0x0411}, // the comma key stays what it is
        {0x0401, 0, u"ё", 0x0401},
        {0x03A3, 39, u"σ", 'S'}, // another alphabet, by position as well
        // The Russian phonetic layout (Windows keys): "ь" on the "=" key is no M, its "м" on the M key is.
        {0x042C, 21, u"ь", 0x042C},
        {0x042C, 21, u"Ь", 0x042C},
        {0x041C, 58, u"м", 77},
        {0x0428, 34, u"ш", 0x0428},
        // The French layout: its comma stands on the us M key, its M on the us ";" key.
        {Qt::Key_Comma, 58, u",", Qt::Key_Comma},
        {Qt::Key_M, 47, u"m", 77},
        {Qt::Key_Eacute, 11, u"é", Qt::Key_Eacute}, // a Latin letter past Z keeps its code
        {Qt::Key_Ampersand, 10, u"&", Qt::Key_Ampersand},
        {Qt::Key_Exclam, 61, u"!", Qt::Key_Exclam},
        {Qt::Key_Return, 36, u"\r", 13},
        {Qt::Key_Enter, 104, u"\r", 13},
        {Qt::Key_5, 14, u"5", Qt::Key_5},
        {Qt::Key_F5, 71, u"", Qt::Key_F5},
        {Qt::Key_BracketLeft, 34, u"[", Qt::Key_BracketLeft},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, Qt::NoModifier, c.scanCode, 0, 0,
                              QString::fromUtf16(c.text));
        EXPECT_EQ(VirtualKeyCode(event), c.code) << std::hex << c.qtKey << " at " << std::dec << c.scanCode;
    }
}
