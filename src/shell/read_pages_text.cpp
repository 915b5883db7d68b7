// The set of pages read and its text.
#include "shell/read_pages_text.h"

#include <charconv>

#include "core/cp932.h"
#include "core/sjis.h"

namespace shell {
namespace {

constexpr std::string_view kHeading = "# monogatari: the pages read, by scenario file and line\n";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::optional<int> parseLine(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An empty text is an error to from_chars, so it is refused here as well. The upper bound also
  // limits how far a file's row of flags can grow.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value >= kReadLinesPerFile)
    return std::nullopt;
  return value;
}

// "N" or "N-M" with N <= M.
bool parseRange(std::string_view word, int& first, int& last) {
  // Without a dash the whole word is the number, and "7" gives 7 to 7. "-5" and "5-" leave one
  // side empty and are refused.
  const std::size_t dash = word.find('-');
  const std::optional<int> from = parseLine(word.substr(0, dash));
  const std::optional<int> to = dash == std::string_view::npos ? from : parseLine(word.substr(dash + 1));
  if (!from || !to || *from > *to) return false;
  first = *from;
  last = *to;
  return true;
}

void appendRange(std::string& text, int first, int last) {
  text += ' ';
  text += std::to_string(first);
  if (last > first) text += '-' + std::to_string(last);
}

}  // namespace

std::string readPagesFileKey(std::string_view shiftJisName) {
  std::string key(shiftJisName);
  // Steps by character, not by byte: the second byte of a two-byte Shift_JIS character can lie
  // between "A" and "Z", as in 0x83 0x41, and lowering it would make another character of it.
  for (std::size_t at = 0; at < key.size(); at += core::characterLength(key, at))
    if (key[at] >= 'A' && key[at] <= 'Z') key[at] = static_cast<char>(key[at] - 'A' + 'a');
  return key;
}

bool pageRead(const session::ReadPages& read, const std::string& fileKey, int line) {
  const auto file = read.linesByFile.find(fileKey);
  // The row reaches only as far as the highest line marked, so a line beyond its end counts as
  // unread.
  return file != read.linesByFile.end() && line >= 0 && static_cast<std::size_t>(line) < file->second.size() &&
         file->second[static_cast<std::size_t>(line)];
}

bool markPageRead(session::ReadPages& read, const std::string& fileKey, int line) {
  if (line < 0 || line >= kReadLinesPerFile || fileKey.empty()) return false;
  // A name the text could not give back is not remembered.
  if (fileKey.find_first_of(":\r\n") != std::string::npos) return false;
  auto file = read.linesByFile.find(fileKey);
  if (file == read.linesByFile.end()) {
    // The limit turns away new files only; pages of files already listed are still marked.
    if (read.linesByFile.size() >= kReadFilesMost) return false;
    file = read.linesByFile.emplace(fileKey, std::vector<bool>{}).first;
  }
  std::vector<bool>& lines = file->second;
  const std::size_t slot = static_cast<std::size_t>(line);
  if (slot >= lines.size()) lines.resize(slot + 1, false);
  // A page already marked changes nothing, so `pageCount` stays equal to the number of flags set,
  // and true tells the caller that the set has changed.
  if (lines[slot]) return false;
  lines[slot] = true;
  read.pageCount += 1;
  return true;
}

std::string formatReadPages(const session::ReadPages& read) {
  std::string text(kHeading);
  for (const auto& [fileKey, lines] : read.linesByFile) {
    text += core::shiftJisToUtf8(fileKey);
    text += ':';
    for (std::size_t line = 0; line < lines.size();) {
      if (!lines[line]) {
        ++line;
        continue;
      }
      std::size_t last = line;
      while (last + 1 < lines.size() && lines[last + 1]) ++last;
      appendRange(text, static_cast<int>(line), static_cast<int>(last));
      line = last + 1;
    }
    text += '\n';
  }
  return text;
}

std::optional<session::ReadPages> parseReadPages(std::string_view text, std::string& problem) {
  session::ReadPages read;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a line break ends at the text's end; `start` then passes the size and
    // the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t colon = line.find(':');
    const std::string_view name = trimmed(line.substr(0, colon));
    // Here and below, the comma in the return first stores the problem and then gives nothing as
    // the result.
    if (colon == std::string_view::npos || name.empty())
      return problem = "line " + std::to_string(number) + " names no scenario file", std::nullopt;
    // The name is lowered again on reading, so "A.TXT" and "a.txt" in an edited file share one
    // entry.
    const std::string fileKey = readPagesFileKey(core::utf8ToShiftJis(name));
    // markPageRead would turn away the extra file without a word; testing here makes it a problem
    // that is told.
    if (read.linesByFile.size() >= kReadFilesMost && !read.linesByFile.contains(fileKey))
      return problem = "names more than " + std::to_string(kReadFilesMost) + " scenario files", std::nullopt;
    // Adds the file even when no ranges follow, so a line with only a name survives reading and
    // writing.
    read.linesByFile.try_emplace(fileKey);
    std::string_view words = line.substr(colon + 1);
    while (!(words = trimmed(words)).empty()) {
      const std::string_view word = words.substr(0, words.find_first_of(" \t"));
      // Each turn takes a word of at least one character off the front, so the loop comes to an
      // end.
      words.remove_prefix(word.size());
      int first = 0;
      int last = 0;
      if (!parseRange(word, first, last))
        return problem = "line " + std::to_string(number) + ": not a line or range of lines: \"" + std::string(word) +
                         "\"",
               std::nullopt;
      // Ranges may overlap: "3-5 4-6" marks four pages and counts four, since markPageRead passes
      // over those already set.
      for (int page = first; page <= last; ++page) markPageRead(read, fileKey, page);
    }
  }
  return read;
}

}  // namespace shell
