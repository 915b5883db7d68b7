// Substitution of numeric and string markers in text.
#include "vars/text_substitution.h"

#include <cstdio>

#include "core/cp932.h"
#include "core/sjis.h"
#include "vars/expression.h"

namespace vars {
namespace {

TextSubstitution failure(Reports reports) { return {std::string(), std::move(reports)}; }

// Only the message is converted from UTF-8; the detail goes in byte for byte.
Report report(const char* messageUtf8, std::string_view detail) {
  return {core::sjis(messageUtf8), std::string(detail)};
}

// Padding is on the left to eight columns: 42 becomes six blanks and "42". Longer numbers are not
// cut, and the 11 characters of -2147483648 fit the buffer.
std::string formatNumber(int value, bool padded) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, padded ? "%8d" : "%d", value);
  return buffer;
}

}  // namespace

// Steps over whole characters and stops before the one that would pass the limit: two two-byte
// characters cut at 3 give 2 bytes.
std::string_view cutAtCharacter(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + core::characterLength(text, end);
    if (next > bytes) break;
    end = next;
  }
  return text.substr(0, end);
}

// Numbers are replaced before strings. A numeric marker may therefore build part of a string
// variable's name, while a numeric marker inside an inserted string value stays as plain text.
TextSubstitution substituteTextVariables(std::string_view input, bool padded, std::string_view currentLine,
                                         const VariableTable& numeric, const StringVariableTable& strings) {
  static const std::string numberOpen = core::sjis("＃（");
  static const std::string numberClose = core::sjis("）＃");
  static const std::string stringOpen = core::sjis("”（");
  static const std::string stringClose = core::sjis("）”");
  std::string text(input);

  // Each pass removes one marker pair and inserts only digits, so the loop ends.
  for (std::size_t openAt; (openAt = text.find(numberOpen)) != std::string::npos;) {
    // Searched from the start of the text, not from the opening marker, so a stray closing marker
    // in front is reported instead of skipped.
    const std::size_t closeAt = text.find(numberClose);
    if (closeAt == std::string::npos) return failure({report("変数の閉じカッコがありません", currentLine)});
    if (closeAt <= openAt) return failure({report("閉じカッコの位置が変です", currentLine)});
    const std::size_t start = openAt + numberOpen.size();
    // The expression is a view into `text`, so it must be evaluated before `text` is rebuilt
    // below.
    const Evaluation value = substituteAndEvaluate(std::string_view(text).substr(start, closeAt - start), numeric);
    // An array failure gives two reports, first the text that failed to resolve, then the error
    // with the whole line.
    if (value.failed()) {
      Reports reports;
      if (value.failedArrayText) reports.push_back(report("配列変数の中身が間違っています", *value.failedArrayText));
      reports.push_back({value.error, std::string(currentLine)});
      return failure(std::move(reports));
    }
    // The fraction is dropped, not rounded: a result of 3.500000 is inserted as 3.
    text =
        text.substr(0, openAt) + formatNumber(value.integerValue(), padded) + text.substr(closeAt + numberClose.size());
  }

  // The search goes on after each inserted value.
  for (std::size_t from = 0, openAt; (openAt = text.find(stringOpen, from)) != std::string::npos;) {
    // Starts behind the last inserted value, so a closing marker within that value is not taken
    // for this pair.
    const std::size_t closeAt = text.find(stringClose, from);
    if (closeAt == std::string::npos) return failure({report("文字変数の閉じカッコがありません", currentLine)});
    if (closeAt <= openAt) return failure({report("閉じカッコの位置が変です", currentLine)});
    const std::size_t start = openAt + stringOpen.size();
    const std::string_view name = std::string_view(text).substr(start, closeAt - start);
    const int index = findStringVariable(strings, name);
    if (index < 0) return failure({report("該当する文字変数が宣言されていません", name)});
    const std::string_view value = strings.values[static_cast<std::size_t>(index)].view();
    text = text.substr(0, openAt) + std::string(value) + text.substr(closeAt + stringClose.size());
    // With the opening marker at byte 1 and a value of 3 bytes, the search resumes at byte 4.
    from = openAt + value.size();
  }

  // The limit applies to the finished text only; between the passes it may be longer.
  text.resize(cutAtCharacter(text, kWorkTextBytes).size());
  return {std::move(text), {}};
}

}  // namespace vars
