// The shown page's option lines and its place in the backlog.
#include "shell/shown_page.h"

#include <algorithm>

#include "core/cp932.h"

namespace shell {

std::string choiceOptionLine(std::string_view optionText) {
  static const std::string arrow = core::sjis("→ ");
  return arrow + std::string(optionText);
}

ShownPageJoin joinShownPage(const std::vector<std::string>* newestOfSamePage, const std::vector<std::string>& shown) {
  if (!newestOfSamePage) return {PageJoin::Added, 0};
  const std::vector<std::string>& newest = *newestOfSamePage;
  const std::size_t common = static_cast<std::size_t>(
      std::mismatch(newest.begin(), newest.end(), shown.begin(), shown.end()).first - newest.begin());
  if (common == shown.size()) return {PageJoin::Kept, common};
  if (common == newest.size()) return {PageJoin::ReplacesNewest, common};
  // The lines the hook has written are not written again, even when the
  // rest differs (the same page with the options of another choice).
  return {PageJoin::Added, common};
}

}  // namespace shell
