// The command texts of the media-command stand-in, taken apart: a verb, the
// device or alias it addresses, and the words after it (a double-quoted
// path is one word without its quotes). Blanks separate words, so an
// unquoted path with a blank in it breaks apart, as on the platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

struct MediaRequest {
  std::string verb;    // lower case
  std::string target;  // as written (a path keeps its case)
  std::vector<std::string> words;
};

std::optional<MediaRequest> parseMediaCommand(std::string_view text);

// The value after `keyword` among the words ("type", "alias", "from", ...),
// keywords compared without letter case.
std::optional<std::string> wordAfter(const MediaRequest& request, std::string_view keyword);
bool hasWord(const MediaRequest& request, std::string_view word);

// ASCII lower case: device names and aliases ignore letter case.
std::string lowerCase(std::string_view text);

}  // namespace sound
