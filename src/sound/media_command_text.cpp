// Taking media command texts apart.
#include "sound/media_command_text.h"

namespace sound {

// Splits a command text into words at blanks, keeping a double-quoted stretch whole, and looks
// words up without regard to ASCII letter case. parseMediaCommand puts the first word in lower
// case, the second as written and the rest into a MediaRequest; wordAfter and hasWord then search
// that rest. Both lower the stored word but not the one asked for, so callers must pass it in
// lower case.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::optional<MediaRequest> parseMediaCommand(std::string_view text) {
  std::vector<std::string> words;
  std::size_t position = 0;
  while (position < text.size()) {
    if (text[position] == ' ') {
      ++position;
      continue;
    }
    if (text[position] == '"') {
      const std::size_t close = text.find('"', position + 1);
      // A quote without its partner fails the whole command, while an empty pair gives an empty
      // word that still counts.
      if (close == std::string_view::npos) return std::nullopt;
      words.emplace_back(text.substr(position + 1, close - position - 1));
      position = close + 1;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', position), text.size());
    words.emplace_back(text.substr(position, end - position));
    position = end;
  }
  if (words.size() < 2) return std::nullopt;
  MediaRequest request;
  request.verb = lowerCase(words[0]);
  request.target = words[1];
  request.words.assign(words.begin() + 2, words.end());
  return request;
}

std::optional<std::string> wordAfter(const MediaRequest& request, std::string_view keyword) {
  // Stops one short, since a keyword in last place has no value; the first match wins.
  for (std::size_t index = 0; index + 1 < request.words.size(); ++index)
    if (lowerCase(request.words[index]) == keyword) return request.words[index + 1];
  return std::nullopt;
}

bool hasWord(const MediaRequest& request, std::string_view word) {
  for (const std::string& candidate : request.words)
    if (lowerCase(candidate) == word) return true;
  return false;
}

}  // namespace sound
