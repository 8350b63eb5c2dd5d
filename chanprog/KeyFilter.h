// The characters that the numeric fields take, and a key filter run over a whole typed text.
#pragma once

#include <QChar>
#include <QString>
#include <functional>

namespace chanprog {

inline constexpr QChar Backspace(8);

// "0" to "9" only: other scripts' digits are no digits to the radio.
inline bool IsDecimalDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// A field's key filter, called once per character; it sets the character to null to drop it.
using KeyPressFilter = std::function<void(QChar&)>;

// What a key press or an input method puts into a field: each character of the text goes through the filter
// in turn, and the ones it keeps, in order.
QString FilterTypedText(const QString& text, const KeyPressFilter& filter);

} // namespace chanprog
