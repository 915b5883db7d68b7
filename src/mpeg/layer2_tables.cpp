// Layer II bit-allocation tables (ISO/IEC 11172-3 Annex B, Tables B.2a-d; ISO/IEC 13818-3 Annex B, Table B.1).
#include "mpeg/tables.h"

namespace mpeg {
namespace {

// Quantisation steps per allocation value; the rows are those of the standards' tables.
constexpr std::uint16_t kStepsA0[] = {0, 3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767, 65535};
constexpr std::uint16_t kStepsA3[] = {0, 3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 65535};
constexpr std::uint16_t kStepsA11[] = {0, 3, 5, 7, 9, 15, 31, 65535};
constexpr std::uint16_t kStepsA23[] = {0, 3, 5, 65535};
constexpr std::uint16_t kStepsC0[] = {0, 3, 5, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767};
constexpr std::uint16_t kStepsC2[] = {0, 3, 5, 9, 15, 31, 63, 127};
constexpr std::uint16_t kStepsLsf0[] = {0, 3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383};
constexpr std::uint16_t kStepsLsf4[] = {0, 3, 5, 9, 15, 31, 63, 127};
constexpr std::uint16_t kStepsLsf11[] = {0, 3, 5, 9};

struct Row {
  int firstSubband;
  int bits;
  const std::uint16_t* steps;
};

template <std::size_t N>
constexpr AllocationTable makeTable(int subbandLimit, const Row (&rows)[N]) {
  AllocationTable table{subbandLimit, {}, {}};
  for (std::size_t row = 0; row < N; ++row) {
    const int end = row + 1 < N ? rows[row + 1].firstSubband : subbandLimit;
    for (int subband = rows[row].firstSubband; subband < end; ++subband) {
      table.allocationBits[subband] = static_cast<std::uint8_t>(rows[row].bits);
      table.steps[subband] = rows[row].steps;
    }
  }
  return table;
}

constexpr Row kRowsB2a[] = {{0, 4, kStepsA0}, {3, 4, kStepsA3}, {11, 3, kStepsA11}, {23, 2, kStepsA23}};
constexpr Row kRowsB2c[] = {{0, 4, kStepsC0}, {2, 3, kStepsC2}};
constexpr Row kRowsLsf[] = {{0, 4, kStepsLsf0}, {4, 3, kStepsLsf4}, {11, 2, kStepsLsf11}};

}  // namespace

const std::array<AllocationTable, 5> kAllocationTables = {
    makeTable(27, kRowsB2a),  // Table B.2a
    makeTable(30, kRowsB2a),  // Table B.2b: B.2a extended to 30 subbands
    makeTable(8, kRowsB2c),   // Table B.2c
    makeTable(12, kRowsB2c),  // Table B.2d: B.2c extended to 12 subbands
    makeTable(30, kRowsLsf),  // ISO/IEC 13818-3 Table B.1
};

}  // namespace mpeg
