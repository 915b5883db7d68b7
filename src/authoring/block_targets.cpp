// Block openers are the choice commands that show a choice and every
// branch command; "＃＃＃＃" closes a block.
#include "authoring/block_targets.h"

#include <array>
#include <string>

#include "core/cp932.h"
#include "core/sjis.h"

namespace authoring {
namespace {

struct BlockWords {
  std::string choice = core::sjis("＃選択");
  std::array<std::string, 4> notOpeners = {core::sjis("位置"), core::sjis("選択枠"), core::sjis("選択フォント"),
                                           core::sjis("＃選択反転")};
  std::string branch = core::sjis("＃分岐");
  std::string blockEnd = core::sjis("＃＃＃＃");
};

int depthChange(std::string_view line, const BlockWords& words) {
  int change = 0;
  if (core::beginsWith(line, words.choice)) {
    bool opens = true;
    for (const std::string& word : words.notOpeners) opens = opens && !core::findText(line, word);
    if (opens) ++change;
  }
  if (core::beginsWith(line, words.branch)) ++change;
  if (core::beginsWith(line, words.blockEnd)) --change;
  return change;
}

}  // namespace

int findBlockTarget(const script::ScenarioStore& store, int fromLine, std::string_view text, BlockSearch search) {
  static const BlockWords words;
  const int targetDepth = search == BlockSearch::Marker ? 0 : -1;
  int depth = 0;
  for (int index = fromLine + 1;; ++index) {
    const std::string_view line = store.line(index);
    depth += depthChange(line, words);
    if (index >= store.lineCount) return -1;
    if (depth == targetDepth && line == text) return index;
  }
}

}  // namespace authoring
