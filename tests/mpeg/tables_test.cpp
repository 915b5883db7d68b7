// Checks of the standard's tables as typed in: properties every correct copy has.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "mpeg/tables.h"

namespace {

// A Huffman table of ISO/IEC 11172-3 Table B.7 is a complete prefix code: the code words fill the code tree
// exactly (Kraft sum 1) and none is the prefix of another.
void expectCompletePrefixCode(const std::vector<std::string>& words, const std::string& name) {
  double kraft = 0.0;
  std::set<std::string> sorted;
  for (const std::string& word : words) {
    kraft += std::ldexp(1.0, -static_cast<int>(word.size()));
    sorted.insert(word);
  }
  EXPECT_DOUBLE_EQ(kraft, 1.0) << name;
  ASSERT_EQ(sorted.size(), words.size()) << name << ": repeated code word";
  // In sorted order a prefix comes right before the words it starts.
  for (auto it = sorted.begin(); std::next(it) != sorted.end(); ++it) {
    EXPECT_NE(std::next(it)->rfind(*it, 0), 0u) << name << ": " << *it << " is a prefix";
  }
}

std::string bits(unsigned value, int length) {
  std::string word;
  for (int i = length - 1; i >= 0; --i) { word += ((value >> i) & 1) != 0 ? '1' : '0'; }
  return word;
}

TEST(HuffmanTables, AreCompletePrefixCodes) {
  for (std::size_t select = 0; select < mpeg::kHuffmanPairTables.size(); ++select) {
    const auto& table = mpeg::kHuffmanPairTables[select];
    if (table.size == 0) { continue; }
    std::vector<std::string> words;
    for (int i = 0; i < table.size * table.size; ++i) { words.push_back(bits(table.codes[i], table.lengths[i])); }
    expectCompletePrefixCode(words, "table " + std::to_string(select));
  }
  std::vector<std::string> quadruples;
  for (int i = 0; i < 16; ++i) { quadruples.push_back(bits(mpeg::kCount1CodesA[i], mpeg::kCount1LengthsA[i])); }
  expectCompletePrefixCode(quadruples, "count-1 table A");
}

TEST(HuffmanTables, HaveTheStandardsSizesAndLinbits) {
  const int sizes[32] = {0,  2,  3,  3,  0,  4,  4,  6,  6,  6,  8,  8,  8,  16, 0,  16,
                         16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
  const int linbits[32] = {0, 0, 0, 0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0,  0,
                           1, 2, 3, 4, 6, 8, 10, 13, 4, 5, 6, 7, 8, 9, 11, 13};
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(mpeg::kHuffmanPairTables[i].size, sizes[i]) << i;
    EXPECT_EQ(mpeg::kHuffmanPairTables[i].linbits, linbits[i]) << i;
  }
}

// Table B.3: D[512 - i] = -D[i], except at multiples of 64 where D[512 - i] = D[i]; the peak D[256] is 1.144989014.
TEST(SynthesisWindow, HasTheStandardsSymmetryAndPeak) {
  const auto& window = mpeg::kSynthesisWindow;
  EXPECT_EQ(window[0], 0);
  EXPECT_EQ(window[256], 75038);  // 1.144989014 * 65536
  for (int i = 1; i < 512; ++i) { EXPECT_EQ(window[512 - i], i % 64 == 0 ? window[i] : -window[i]) << i; }
}

TEST(ScaleFactorBands, RiseToTheGranuleEnd) {
  for (int version = 0; version < 2; ++version) {
    for (int rate = 0; rate < 3; ++rate) {
      const auto& longStarts = mpeg::kLongBandStarts[version][rate];
      const auto& shortStarts = mpeg::kShortBandStarts[version][rate];
      EXPECT_EQ(longStarts.front(), 0);
      EXPECT_EQ(longStarts.back(), 576);
      EXPECT_EQ(shortStarts.back(), 192);
      for (std::size_t i = 1; i < longStarts.size(); ++i) {
        EXPECT_GT(longStarts[i], longStarts[i - 1]);
        EXPECT_EQ(longStarts[i] % 2, 0) << "band ends must fall between value pairs";
      }
      for (std::size_t i = 1; i < shortStarts.size(); ++i) { EXPECT_GT(shortStarts[i], shortStarts[i - 1]); }
      // Mixed blocks switch from long to short bands at line 36 (8 long bands in MPEG-1, 6 in MPEG-2).
      EXPECT_EQ(longStarts[version == 1 ? 8 : 6], 36);
      EXPECT_EQ(3 * shortStarts[3], 36);
    }
  }
}

TEST(ScaleFactorPartitions, CoverEachBlockKind) {
  // Long blocks: 21 scale factors; short: 12 bands x 3 windows; mixed: 6 long + 9 bands x 3 windows.
  const int totals[3] = {21, 36, 33};
  for (const auto& table : mpeg::kLowSamplingFrequencyPartitions) {
    for (int kind = 0; kind < 3; ++kind) {
      int sum = 0;
      for (const int count : table[kind]) { sum += count; }
      EXPECT_EQ(sum, totals[kind]);
    }
  }
}

TEST(AllocationTables, HaveTheStandardsLimitsAndRisingSteps) {
  const int limits[5] = {27, 30, 8, 12, 30};
  for (int i = 0; i < 5; ++i) {
    const auto& table = mpeg::kAllocationTables[i];
    EXPECT_EQ(table.subbandLimit, limits[i]);
    for (int subband = 0; subband < table.subbandLimit; ++subband) {
      const std::uint16_t* steps = table.steps[subband];
      ASSERT_NE(steps, nullptr);
      EXPECT_EQ(steps[0], 0);
      for (int value = 2; value < (1 << table.allocationBits[subband]); ++value) {
        EXPECT_GT(steps[value], steps[value - 1]);
      }
    }
  }
}

TEST(HeaderTables, HoldTheStandardsRates) {
  EXPECT_EQ(mpeg::kBitRates[1][1][9], 128);   // MPEG-1 Layer III
  EXPECT_EQ(mpeg::kBitRates[1][2][14], 384);  // MPEG-1 Layer II
  EXPECT_EQ(mpeg::kBitRates[1][3][14], 448);  // MPEG-1 Layer I
  EXPECT_EQ(mpeg::kBitRates[0][1][8], 64);    // MPEG-2 Layers II and III
  EXPECT_EQ(mpeg::kBitRates[0][3][14], 256);  // MPEG-2 Layer I
  EXPECT_EQ(mpeg::kSamplingFrequencies[1][0], 44100);
  EXPECT_EQ(mpeg::kSamplingFrequencies[0][2], 16000);
  EXPECT_EQ(mpeg::kSamplingFrequencies[1][3], 0);
}

}  // namespace
