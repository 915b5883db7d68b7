// The numeric and string variable tables with the hashed name index, and the
// name rules every variable obeys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/text_slot.h"

namespace vars {

inline constexpr int kNumericSlots = 10200;
// A simple declaration may pass this total once; the table has room for more.
inline constexpr int kNumericLimit = 10000;
inline constexpr int kBucketCount = 5000;
inline constexpr int kStringSlots = 900;
inline constexpr int kStringLimit = 500;
inline constexpr std::size_t kMaxNameBytes = 50;

using NameSlot = core::TextSlot<55>;
// The same slot size as a scenario line.
using StringValueSlot = core::TextSlot<105>;

struct VariableTable {
  std::array<NameSlot, kNumericSlots> names{};
  std::array<std::int32_t, kNumericSlots> values{};
  int count = 0;
  std::array<std::int16_t, kBucketCount> bucketHeads;
  std::array<std::int16_t, kNumericSlots> nextInBucket;

  VariableTable() {
    bucketHeads.fill(-1);
    nextInBucket.fill(-1);
  }
};

struct StringVariableTable {
  std::array<NameSlot, kStringSlots> names{};
  std::array<StringValueSlot, kStringSlots> values{};
  int count = 0;
};

// Empties both tables and the name index.
void resetVariables(VariableTable& numeric, StringVariableTable& strings);

// Bucket of a name: h = h * 83 + byte over the signed bytes, wrapping at 32
// bits, taken unsigned modulo the bucket count.
int nameBucket(std::string_view name);

// Links entry `index` (whose name is stored) at the head of its bucket.
void insertIntoIndex(VariableTable& table, int index);
// Re-inserts entries 0 ... count - 1 into an emptied index.
void rebuildNameIndex(VariableTable& table);

// The value of entry `index`, one the caller has found.
inline void storeNumeric(VariableTable& table, int index, std::int32_t value) {
  table.values[static_cast<std::size_t>(index)] = value;
}

// Entry index or -1. Later entries of an equal name are found first.
int findNumericVariable(const VariableTable& table, std::string_view name);
// First declared string variable of that name, or -1.
int findStringVariable(const StringVariableTable& table, std::string_view name);

// True when the text holds a character that cannot be part of a number or
// formula, so the text can only be a variable name.
bool hasNameCharacter(std::string_view text);

}  // namespace vars
