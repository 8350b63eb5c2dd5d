/*
 * Checks the byte stream WriteBytes makes of a RadioImage and the percentage WriteRecordGauge
 * gives for each record sent. The stream tests fill an image with a known pattern, set its channel
 * count and compare the 26-byte header, the count byte and the records behind it. The gauge tests
 * first compare whole sequences with fixed lists, then sweep each count from 1 to MaxChannels for
 * order and end value.
 */
#include "chanprog/RadioWrite.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using namespace chanprog;

namespace {

// Every byte of the image distinct from its neighbours, so a byte in the wrong place shows.
RadioImage distinctImage(std::uint8_t channelCount) {
    RadioImage image;
    std::iota(image.GeneralSettings.begin(), image.GeneralSettings.end(), std::uint8_t{100});
    // Must follow the fill, which leaves 105 in this place; the header test expects 103, 104, the
    // count, 106, 107.
    image.GeneralSettings[ChannelCount] = channelCount;
    std::iota(image.ToneCodes.begin(), image.ToneCodes.end(), std::uint8_t{70});
    image.IdCode = 0x12EF;
    image.ModuleType = 3;
    image.RadioType = 1;
    // Record r starts at r * 7 and the cast wraps past 255: record 1 starts at 7, record 98 at 686
    // - 512 = 174. A stream shifted by one record therefore differs in its bytes.
    for (int r = 0; r < MaxChannels; ++r)
        for (int k = 0; k < RecordSize; ++k) image.ChannelRecords[r][k] = static_cast<std::uint8_t>(r * 7 + k);
    return image;
}

} // namespace

TEST(RadioWrite, HeaderGoesOutInItsOwnOrderThenTheRecords) {
    const RadioImage image = distinctImage(2);
    std::vector<std::uint8_t> expected{0x14, 103, 104, 2, 106, 107,              // command, bytes 3 to 7
                                       70,   71,  72,  73, 74, 75, 76, 77, 78, 79, // tones 1 to 10
                                       0x12, 0xEF,                                 // IdCode, high byte first
                                       108,  109, 110, 111,                        // bytes 8 to 11
                                       3,    1,   1,   1};                         // module, radio type x 3
    ASSERT_EQ(expected.size(), std::size_t(WriteHeaderSize));
    for (int r = 0; r < 2; ++r) expected.insert(expected.end(), image.ChannelRecords[r].begin(), image.ChannelRecords[r].end());
    EXPECT_EQ(WriteBytes(image), expected);
}

TEST(RadioWrite, SendsTheCountedRecordsAndNeverMoreThanTheImageHolds) {
    struct Case {
        std::uint8_t count;
        int records;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{8, 8}, Case{99, 99}, Case{100, 99}, Case{255, 99}}) {
        const RadioImage image = distinctImage(c.count);
        const std::vector<std::uint8_t> bytes = WriteBytes(image);
        EXPECT_EQ(WriteRecordCount(image), c.records) << int(c.count);
        // Has to stop the test on a wrong size, because bytes[3] and bytes.end() - RecordSize
        // below rely on it.
        ASSERT_EQ(bytes.size(), std::size_t(WriteHeaderSize + RecordSize * c.records)) << int(c.count);
        // The count on the wire is the number of records that follow it.
        EXPECT_EQ(bytes[3], c.records) << int(c.count);
        if (c.records > 0) {
            const auto& last = image.ChannelRecords[c.records - 1];
            EXPECT_TRUE(std::equal(last.begin(), last.end(), bytes.end() - RecordSize)) << int(c.count);
        }
    }
}

TEST(RadioWrite, RecordGaugeRoundsTheExactProductHalvesToEven) {
    struct Case {
        int n;
        std::vector<int> gauge;
    };
    // With 8 records the step is exactly 12.5, so record 5 gives 62.5 and goes to the even 62;
    // with 24 records, record 15 lies just above 62.5 and gives 63.
    const Case cases[] = {
        {1, {100}},
        {3, {33, 67, 100}},
        {8, {12, 25, 38, 50, 62, 75, 88, 100}},
        // The double step lies just above 100 / 24, so 3 x step is just above 12.5.
        {24, {4, 8, 13, 17, 21, 25, 29, 33, 38, 42, 46, 50, 54, 58, 63, 67, 71, 75, 79, 83, 88, 92, 96, 100}},
    };
    for (const Case& c : cases) {
        std::vector<int> gauge;
        for (int j = 1; j <= c.n; ++j) gauge.push_back(WriteRecordGauge(j, c.n));
        EXPECT_EQ(gauge, c.gauge) << c.n;
    }
}

TEST(RadioWrite, RecordGaugeClimbsToExactlyOneHundredForEveryCount) {
    for (int n = 1; n <= MaxChannels; ++n) {
        // After the inner loop this holds the gauge of the last record, which must be 100.
        int previous = 0;
        for (int j = 1; j <= n; ++j) {
            const int g = WriteRecordGauge(j, n);
            EXPECT_GE(g, previous) << n << " " << j;
            EXPECT_LE(g, 100) << n << " " << j;
            previous = g;
        }
        EXPECT_EQ(previous, 100) << n;
    }
}
