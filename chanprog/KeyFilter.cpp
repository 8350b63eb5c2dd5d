/*
 * Filters a copy of each character, so a filter may also replace it.
 */
#include "chanprog/KeyFilter.h"

namespace chanprog {

QString FilterTypedText(const QString& text, const KeyPressFilter& filter) {
    QString kept;
    for (QChar ch : text) {
        filter(ch);
        if (!ch.isNull()) kept += ch;
    }
    return kept;
}

} // namespace chanprog
