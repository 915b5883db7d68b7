// PCM conversion of the synthesis output, and the reduced-rate synthesis against the full-rate one.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

#include "mpeg/decoder_tables.h"
#include "mpeg/synthesis.h"

namespace {

TEST(PcmConversion, TruncatesTowardsZeroAndClips) {
  struct Case {
    float sum;
    std::int16_t sample;
  };
  const Case cases[] = {
      {32767.9f, 32767},   {-0.7f, 0},        {0.7f, 0},
      {-1.5f, -1},         {1234.99f, 1234},  {40000.0f, 32767},
      {-32768.5f, -32768}, {-1.0e9f, -32768}, {std::nanf(""), -32768},
  };
  for (const Case& test : cases) { EXPECT_EQ(mpeg::pcmSampleFromWindowSum(test.sum), test.sample) << test.sum; }
  // The conversion of whole frames, eight at a time and the rest one by one, mono and interleaved.
  constexpr std::size_t kCount = std::size(cases);
  std::vector<float> sums;
  std::vector<float> mirrored;
  for (const Case& test : cases) { sums.push_back(test.sum); }
  mirrored.assign(sums.rbegin(), sums.rend());
  std::vector<std::int16_t> mono(kCount);
  std::vector<std::int16_t> stereo(2 * kCount);
  mpeg::convertToPcm(sums.data(), nullptr, kCount, mono.data());
  mpeg::convertToPcm(sums.data(), mirrored.data(), kCount, stereo.data());
  for (std::size_t i = 0; i < kCount; ++i) {
    SCOPED_TRACE(cases[i].sum);
    EXPECT_EQ(mono[i], cases[i].sample);
    EXPECT_EQ(stereo[2 * i], cases[i].sample);
    EXPECT_EQ(stereo[2 * i + 1], cases[kCount - 1 - i].sample);
  }
}

TEST(PcmConversion, EightBitSamplesAreTheHighByteWithTheTopBitInverted) {
  EXPECT_EQ(mpeg::eightBitSample(0), 128);
  EXPECT_EQ(mpeg::eightBitSample(255), 128);
  EXPECT_EQ(mpeg::eightBitSample(256), 129);
  EXPECT_EQ(mpeg::eightBitSample(-1), 127);
  EXPECT_EQ(mpeg::eightBitSample(32767), 255);
  EXPECT_EQ(mpeg::eightBitSample(-32768), 0);
}

// A signal in the lowest subbands synthesised at half and quarter rate equals the full-rate output taken at
// every second or fourth sample, apart from the filters' different phase, which is searched for.
TEST(Synthesis, ReducedRatesMatchDecimatedFullRate) {
  auto tables = std::make_unique<mpeg::DecoderTables>();
  tables->build();
  constexpr int kSlots = 96;
  std::vector<mpeg::SubbandSlot> slots(kSlots);
  for (int t = 0; t < kSlots; ++t) {
    slots[t].fill(0.0f);
    // Slowly varying values in subbands 0 and 1 only: content well below the quarter-rate band edge.
    slots[t][0] = 8000.0f * static_cast<float>(std::sin(t * 0.21));
    slots[t][1] = 3000.0f * static_cast<float>(std::cos(t * 0.13));
  }
  std::vector<float> full(kSlots * 32);
  mpeg::PolyphaseSynthesis fullRate;
  fullRate.reset();
  fullRate.synthesize(slots.data(), kSlots, 0, *tables, full.data());
  for (const int shift : {1, 2}) {
    const int step = 1 << shift;
    std::vector<float> reduced(kSlots * (32 >> shift));
    mpeg::PolyphaseSynthesis synthesis;
    synthesis.reset();
    synthesis.synthesize(slots.data(), kSlots, shift, *tables, reduced.data());
    double best = 1e30;
    double energy = 0.0;
    for (int offset = -step; offset <= step; ++offset) {
      double error = 0.0;
      energy = 0.0;
      for (std::size_t n = 64; n + 64 < reduced.size(); ++n) {
        const float reference = full[n * static_cast<std::size_t>(step) + static_cast<std::size_t>(offset + step)];
        error += (reduced[n] - reference) * (reduced[n] - reference);
        energy += reference * reference;
      }
      best = std::min(best, error);
    }
    EXPECT_LT(best, energy * 1e-3) << "shift " << shift;
  }
}

}  // namespace
