// Label search in the loaded scenario through its index of name lines.
#include "script/labels.h"

#include <string>

#include "core/cp932.h"
#include "core/sjis.h"

namespace script {
namespace {

std::size_t slotOf(std::string_view name) {
  // FNV-1a over the bytes.
  std::uint32_t hash = 2166136261u;
  for (char byte : name) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
  return hash & (LabelIndex::kSlots - 1);
}

}  // namespace

void indexLabels(ScenarioStore& store) {
  static const std::string labelWord = core::sjis("＃ラベル");
  LabelIndex& index = store.labels;
  index.clear();
  for (int line = 1; line <= store.lineCount && line < kStoreLineSlots; ++line) {
    if (!core::beginsWith(store.line(line - 1), labelWord)) continue;
    const std::string_view name = store.line(line);
    // Lines are visited from the top, so an equal name already held is the first.
    std::size_t slot = slotOf(name);
    while (index.nameLines[slot] >= 0 && store.line(index.nameLines[slot]) != name)
      slot = (slot + 1) & (LabelIndex::kSlots - 1);
    if (index.nameLines[slot] < 0) index.nameLines[slot] = static_cast<std::int16_t>(line);
  }
}

int findLabel(const ScenarioStore& store, std::string_view name) {
  for (std::size_t slot = slotOf(name); store.labels.nameLines[slot] >= 0;
       slot = (slot + 1) & (LabelIndex::kSlots - 1)) {
    const int line = store.labels.nameLines[slot];
    if (store.line(line) == name) return line;
  }
  return -1;
}

}  // namespace script
