/*
 * Builds the byte sequences that write one parameter or the whole block; sending them is left to
 * the caller.
 */
#include "tuner/ParamExchange.h"

#include <algorithm>

namespace tuner {

std::array<std::uint8_t, 4> SingleParamWrite(int param, std::uint8_t value) {
    // param must be 1 to 34; parameter 13 reads entry 12, address 61.
    return {WriteOneCommand, 0, ParamAddresses[std::size_t(param - 1)], value};
}

std::vector<std::uint8_t> BlockWrite(ConstParamSpan block) {
    std::vector<std::uint8_t> bytes(1 + block.size());
    bytes[0] = WriteAllCommand;
    std::copy(block.begin(), block.end(), bytes.begin() + 1);
    return bytes;
}

} // namespace tuner
