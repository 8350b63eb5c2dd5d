// Key events as X11 delivers them under the us, the ru, the Russian phonetic (Windows keys) and the fr
// layout: one scan code a key, the layout's text and key().
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace support {

enum class Layout { Us, Ru, RuPhonetic, Fr };
inline constexpr Layout BothLayouts[] = {Layout::Us, Layout::Ru};
const char* LayoutName(Layout layout);

// Presses and releases the key that the us layout labels `usKey` (a lower-case letter, a digit, a sign or
// a blank), as the layout types it: the "m" key types "ь" under ru and "," under fr, "," types "б" under ru,
// Shift+"/" types "," under ru, "=" types "ь" under the phonetic layout, ";" types "m" under fr. The fr table leaves out its dead keys.
void PressKey(QWidget* target, Layout layout, char usKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key that is no character key (Return, Tab, Backspace, Delete, Escape, arrows, Home, End, F1 to F12).
void PressKey(QWidget* target, Layout layout, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Presses the keys of a us text one after the other into whatever holds the focus, as a user types; an
// upper-case letter or a shifted sign goes with Shift.
void TypeKeys(Layout layout, const char* usKeys);

} // namespace support
