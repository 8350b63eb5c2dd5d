#include "chanprog/SynthWord.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>

using namespace chanprog;

namespace {

struct WordCase {
    const char* name;
    BandValues band;
    double freqKHz;
    bool receive;
    SynthWord word;
};

const WordCase wordCases[] = {
    {"tx 145000 on 144-174", Band144_174, 145000, false, {0x11, 0x6A, 0x81}},
    {"rx 145000 on 144-174", Band144_174, 145000, true, {0x11, 0xDB, 0x01}},
    {"tx 145006,25 on 144-174", Band144_174, 145006.25, false, {0x11, 0x6A, 0x85}},
    {"tx 40000 on 30-60", Band30_60, 40000, false, {0x11, 0x90, 0x01}},
    {"rx 40000 on 30-60", Band30_60, 40000, true, {0x12, 0x66, 0x01}},
    // The largest main counters of each model (B 1095, odd, and B 1628), and a swallow counter of 31.
    {"rx 174000 on 144-174", Band144_174, 174000, true, {0x12, 0x23, 0x81}},
    {"tx 174000 on 144-174", Band144_174, 174000, false, {0x11, 0xB3, 0x01}},
    {"rx 60000 on 30-60", Band30_60, 60000, true, {0x13, 0x2E, 0x01}},
    {"tx 140193,75 on 144-174", Band144_174, 140193.75, false, {0x11, 0x5E, 0x7D}},
};

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.name;
}

class SynthWordCase : public ::testing::TestWithParam<WordCase> {};

} // namespace

TEST_P(SynthWordCase, EncodesAndDecodesBack) {
    const WordCase& c = GetParam();
    EXPECT_EQ(EncodeSynthWord(c.freqKHz, c.receive, c.band), c.word);
    std::optional<double> back = DecodeSynthWord(c.word, c.receive, c.band);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(*back, c.freqKHz);
}

INSTANTIATE_TEST_SUITE_P(Words, SynthWordCase, ::testing::ValuesIn(wordCases), [](const auto& info) {
    std::string n;
    for (char ch : std::string(info.param.name))
        n += std::isalnum((unsigned char)ch) ? ch : '_';
    return n;
});

TEST(SynthWord, EveryRasterStepOfBothBandsRoundTrips) {
    for (const BandValues& band : {Band144_174, Band30_60}) {
        for (double f = band.BandLowKHz; f <= band.BandHighKHz; f += RasterKHz) {
            for (bool receive : {false, true}) {
                SynthWord w = EncodeSynthWord(f, receive, band);
                EXPECT_EQ(w[0] & 0xF0, 0x10);
                EXPECT_EQ(w[2] & 0x03, 0x01);
                std::optional<double> back = DecodeSynthWord(w, receive, band);
                ASSERT_TRUE(back);
                ASSERT_DOUBLE_EQ(*back, f) << f << (receive ? " rx" : " tx");
            }
        }
    }
}

TEST(SynthWord, DecodingUsesTheBandValuesGivenNotTheModelThatMadeIt) {
    // 145000 kHz transmit made on the 144-174 MHz model: B 725, A 0, read with P 8 and no IF for transmit.
    EXPECT_EQ(DecodeSynthWord({0x11, 0x6A, 0x81}, false, Band30_60), std::optional<double>(725 * 8 * 6.25));
    // 40000 kHz receive made on the 30-60 MHz model: B 1228, A 0, read with P 32 and 45000 kHz IF.
    EXPECT_EQ(DecodeSynthWord({0x12, 0x66, 0x01}, true, Band144_174),
              std::optional<double>(1228 * 32 * 6.25 - 45000));
}

TEST(SynthWord, AFirstByteOfZeroIsTheRepeaterMarker) {
    EXPECT_EQ(DecodeSynthWord({0, 0, 0}, true, Band144_174), std::nullopt);
    EXPECT_EQ(DecodeSynthWord({0, 0x6A, 0x81}, false, Band30_60), std::nullopt);
}

TEST(SynthWord, SwallowCounterReadsHalfToEven) {
    // Byte 2 low bits 0b10 (not made by the encoder) give A = x.5, which goes to the even neighbour.
    EXPECT_EQ(DecodeSynthWord({0x10, 0x00, 0x02}, false, Band144_174),
              std::optional<double>(0.0)); // 0.5 -> 0
    EXPECT_EQ(DecodeSynthWord({0x10, 0x00, 0x06}, false, Band144_174),
              std::optional<double>(2 * 6.25)); // 1.5 -> 2
}

// The raster test takes a frequency by its hundredths; the word is that of the raster point it passed as.
TEST(SynthWord, AFrequencyJustBelowARasterPointGetsThatPointsWord) {
    const struct {
        BandValues band;
        double typed, raster;
    } cases[] = {
        {Band144_174, 140012.496, 140012.5},
        {Band144_174, 140199.996, 140200},
        {Band144_174, 140006.254, 140006.25},
        {Band30_60, 40012.496, 40012.5},
        {Band30_60, 40199.996, 40200},
    };
    for (const auto& c : cases)
        for (bool receive : {false, true}) {
            const SynthWord word = EncodeSynthWord(c.typed, receive, c.band);
            EXPECT_EQ(word, EncodeSynthWord(c.raster, receive, c.band)) << c.typed << (receive ? " rx" : " tx");
            EXPECT_EQ(DecodeSynthWord(word, receive, c.band), std::optional<double>(c.raster)) << c.typed;
        }
    // 140012,5 kHz transmit: N 22402, B 700, A 2.
    EXPECT_EQ(EncodeSynthWord(140012.496, false, Band144_174), (SynthWord{0x11, 0x5E, 0x09}));
}
