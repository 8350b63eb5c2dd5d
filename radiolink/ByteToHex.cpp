/*
 * Looks up the high four bits, then the low: 0x4F gives "4F".
 */
#include "ByteToHex.h"

namespace radiolink {

QString ByteToHex(std::uint8_t byte) {
    const char text[] = {HexDigits[byte >> 4], HexDigits[byte & 15]};
    return QString::fromLatin1(text, 2);
}

} // namespace radiolink
