// A byte as two upper-case hexadecimal digits, as both programs show serial numbers and codes.
#pragma once

#include <QString>
#include <cstdint>

namespace radiolink {

inline constexpr char HexDigits[] = "0123456789ABCDEF";

QString ByteToHex(std::uint8_t byte);

} // namespace radiolink
