// Fuzzes the save file reader against a game with three numeric variables,
// with and without restoring the position.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "save/save_format.h"
#include "vars/declarations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vars::VariableTable table = [] {
    vars::VariableTable declared;
    for (const char* name : {"x", "y", "z"}) vars::declareNumericVariable(declared, name);
    return declared;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  save::readSaveText(bytes, table, false);
  save::readSaveText(bytes, table, true);
  return 0;
}
