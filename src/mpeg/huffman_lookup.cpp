// Builds the multi-level lookup tables that decode the Huffman codes of ISO/IEC 11172-3 Table B.7.
#include <algorithm>

#include "mpeg/decoder_tables.h"
#include "mpeg/tables.h"

namespace mpeg {
namespace {

struct Code {
  std::uint32_t bits;
  int length;
  std::uint16_t value;
};

constexpr int kRootBits = 9;
constexpr int kSubTableBits = 4;

// Fills a table of 2^tableBits entries for codes that share their first `consumed` bits; longer codes go
// into sub-tables. All tables of the standard are complete prefix codes, so every entry is reached.
std::uint32_t buildLevel(std::vector<std::uint32_t>& entries, const std::vector<Code>& codes, int consumed,
                         int tableBits) {
  const auto base = static_cast<std::uint32_t>(entries.size());
  entries.resize(entries.size() + (std::size_t{1} << tableBits), 0);
  std::vector<std::vector<Code>> longer(std::size_t{1} << tableBits);
  for (const Code& code : codes) {
    const int rest = code.length - consumed;
    const std::uint32_t restBits = code.bits & ((1u << rest) - 1);
    if (rest <= tableBits) {
      const std::uint32_t first = restBits << (tableBits - rest);
      for (std::uint32_t i = 0; i < (1u << (tableBits - rest)); ++i) {
        entries[base + first + i] = (static_cast<std::uint32_t>(code.length) << 16) | code.value;
      }
    } else {
      longer[restBits >> (rest - tableBits)].push_back(code);
    }
  }
  for (std::size_t prefix = 0; prefix < longer.size(); ++prefix) {
    if (longer[prefix].empty()) { continue; }
    int longest = 0;
    for (const Code& code : longer[prefix]) { longest = std::max(longest, code.length); }
    const int subBits = std::min(longest - consumed - tableBits, kSubTableBits);
    const std::uint32_t offset = buildLevel(entries, longer[prefix], consumed + tableBits, subBits);
    entries[base + prefix] = HuffmanLookup::kLink | (static_cast<std::uint32_t>(subBits) << 24) | offset;
  }
  return base;
}

HuffmanLookup::Root buildRoot(std::vector<std::uint32_t>& entries, const std::vector<Code>& codes) {
  int longest = 0;
  for (const Code& code : codes) { longest = std::max(longest, code.length); }
  const int bits = std::min(longest, kRootBits);
  return {buildLevel(entries, codes, 0, bits), bits};
}

}  // namespace

void HuffmanLookup::build() {
  entries.clear();
  std::array<Root, 32> byCodeTable{};
  for (std::size_t select = 0; select < kHuffmanPairTables.size(); ++select) {
    const HuffmanPairTable& table = kHuffmanPairTables[select];
    if (table.size == 0) { continue; }
    // Tables 16-23 and 24-31 share their code words; build each code table once.
    const std::size_t codeTable = select < 16 ? select : (select < 24 ? 16 : 24);
    if (byCodeTable[codeTable].bits == 0) {
      std::vector<Code> codes;
      for (int x = 0; x < table.size; ++x) {
        for (int y = 0; y < table.size; ++y) {
          const int index = x * table.size + y;
          codes.push_back({table.codes[index], table.lengths[index], static_cast<std::uint16_t>((x << 4) | y)});
        }
      }
      byCodeTable[codeTable] = buildRoot(entries, codes);
    }
    pairRoots[select] = byCodeTable[codeTable];
  }
  std::vector<Code> quadruples;
  for (std::uint16_t value = 0; value < 16; ++value) {
    quadruples.push_back({kCount1CodesA[value], kCount1LengthsA[value], value});
  }
  count1Root = buildRoot(entries, quadruples);
}

}  // namespace mpeg
