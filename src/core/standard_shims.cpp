#include "core/standard_shims.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace core {

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value) {
  // strtod would also take leading blanks, a "+" and hexadecimal numbers,
  // which from_chars refuses: only the characters a decimal number can have
  // (or the whole text, for "inf" and "nan") are handed to it.
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  const std::size_t signLength = text.starts_with('-') ? 1 : 0;
  const char lead = text.size() > signLength ? text[signLength] : '\0';
  const bool named = (lead | 0x20) >= 'a' && (lead | 0x20) <= 'z';
  const bool numeric = (lead >= '0' && lead <= '9') || lead == '.';
  if (!named && !numeric) return {first, std::errc::invalid_argument};
  const std::size_t length =
      named ? text.size() : std::min(text.size(), text.find_first_not_of("0123456789.eE+-", signLength));
  const std::string copy(text.substr(0, length));
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - copy.c_str());
  if (errno == ERANGE && (parsed > 1.0 || parsed < -1.0)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc{}};
}

}  // namespace core
