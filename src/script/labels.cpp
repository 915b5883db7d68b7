// Label search in the loaded scenario.
#include "script/labels.h"

#include <string>

#include "core/cp932.h"
#include "core/sjis.h"

namespace script {

int findLabel(const ScenarioStore& store, std::string_view name) {
  static const std::string labelWord = core::sjis("＃ラベル");
  for (int index = 1; index <= store.lineCount && index < kStoreLineSlots; ++index) {
    if (store.line(index) == name && core::beginsWith(store.line(index - 1), labelWord)) return index;
  }
  return -1;
}

}  // namespace script
