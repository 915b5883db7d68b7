// Substitution of variables into expressions and their evaluation: the
// parenthesised parts are rewritten innermost first as "%f" texts, then the
// flat text is folded by precedence passes over a fixed token array. Work
// texts stay in fixed buffers; only failures make strings.
#include "vars/expression.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/cp932.h"
#include "core/sjis.h"
#include "core/standard_shims.h"
#include "vars/expression_characters.h"
#include "vars/fixed_notation.h"

namespace vars {
namespace {

// A text that would pass the work-text size; the wording is this system's own.
constexpr const char* kTooLongText = "ERR:計算式が２５５バイトを超えました";

constexpr std::size_t kMaxTokens = 200;
constexpr float kResultLimit = 10'000'000.0f;

std::string errorText(const char* utf8) { return core::sjis(utf8); }

// A work text in a fixed buffer. A text starts with at most kWorkTextBytes,
// and every operation tests the size after each piece that it adds (at most
// kMaxPiece bytes: a variable's value, a rewritten part), so the buffer
// cannot overflow.
class WorkText {
 public:
  static constexpr std::size_t kMaxPiece = 32;

  std::string_view view() const { return {bytes_.data(), size_}; }
  std::size_t size() const { return size_; }
  void push(char byte) { bytes_[size_++] = byte; }
  void append(std::string_view piece) {
    std::memcpy(bytes_.data() + size_, piece.data(), piece.size());
    size_ += piece.size();
  }
  // Replaces bytes from ... to - 1 by `piece`.
  void replace(std::size_t from, std::size_t to, std::string_view piece) {
    std::memmove(bytes_.data() + from + piece.size(), bytes_.data() + to, size_ - to);
    std::memcpy(bytes_.data() + from, piece.data(), piece.size());
    size_ = size_ - (to - from) + piece.size();
  }

 private:
  std::array<char, kWorkTextBytes + kMaxPiece> bytes_;
  std::size_t size_ = 0;
};

// A substituted text, or the failure text.
struct Substitution {
  WorkText text;
  std::string error;
};

constexpr std::array<bool, 256> kHalfWidthExpressionBytes = [] {
  std::array<bool, 256> table{};
  for (char byte : kHalfWidthExpressionCharacters) table[static_cast<unsigned char>(byte)] = true;
  return table;
}();

bool isHalfWidthNameEnd(char byte) {
  switch (byte) {
    case ' ':
    case '\t':
    case '%':
    case '/':
    case '*':
    case '-':
    case '+':
    case '(':
    case ')': return true;
    default: return false;
  }
}

bool isFullWidthNameEnd(std::string_view text, std::size_t position) {
  const FullWidthForm* form = fullWidthFormAt(text, position);
  return form != nullptr && form->operatorSign;
}

// Step 2 of the substitution: names to "(%d)", full-width to half-width.
void substituteNames(std::string_view text, const VariableTable& table, Substitution& result) {
  WorkText& out = result.text;
  std::size_t position = 0;
  while (position < text.size()) {
    const char byte = text[position];
    if (kHalfWidthExpressionBytes[static_cast<unsigned char>(byte)]) {
      out.push(byte == '\t' ? ' ' : byte);
      position += 1;
    } else if (const FullWidthForm* form = fullWidthFormAt(text, position)) {
      out.push(form->halfWidth);
      position += 2;
    } else {
      // The end of a name is searched byte by byte, like the rest of the scan.
      std::size_t end = position + 1;
      while (end < text.size() && !isHalfWidthNameEnd(text[end]) && !isFullWidthNameEnd(text, end)) ++end;
      const std::string_view name = text.substr(position, end - position);
      const int index = findNumericVariable(table, name);
      if (index < 0) {
        result.error = core::sjis("ERR:該当する ") + std::string(name) + core::sjis(" が宣言されていません");
        return;
      }
      std::array<char, 16> digits;
      const auto written =
          std::to_chars(digits.data(), digits.data() + digits.size(), table.values[static_cast<std::size_t>(index)]);
      out.push('(');
      out.append(std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
      out.push(')');
      position = end;
    }
    if (out.size() > kWorkTextBytes) {
      result.error = errorText(kTooLongText);
      return;
    }
  }
}

// Whether findText would find "［" (0x81 0x6D) or "］" (0x81 0x6E), in one pass.
bool hasArrayBracket(std::string_view text) {
  for (std::size_t position = 0; position + 1 < text.size(); position += core::characterLength(text, position))
    if (static_cast<unsigned char>(text[position]) == 0x81 && (static_cast<unsigned char>(text[position + 1]) == 0x6D ||
                                                               static_cast<unsigned char>(text[position + 1]) == 0x6E))
      return true;
  return false;
}

// Both steps of the substitution into `result`.
void substitute(std::string_view text, const VariableTable& table, Substitution& result,
                std::optional<std::string>& failedArrayText) {
  if (!hasArrayBracket(text)) {
    substituteNames(text, table, result);
    return;
  }
  ArrayResolution resolved = resolveArrayReferences(text, table);
  if (isErrorText(resolved.substitution.text)) {
    result.error = std::move(resolved.substitution.text);
    failedArrayText = std::move(resolved.substitution.failedArrayText);
    return;
  }
  substituteNames(resolved.substitution.text, table, result);
}

// ---- Flat evaluation -------------------------------------------------------

// The value, or the UTF-8 text of the failure.
struct Flat {
  float value;
  const char* error;
  static Flat failure(const char* utf8) { return {0.0f, utf8}; }
};

// A plain aggregate, so that the token array is not cleared on every call.
struct Token {
  char op;  // 0 for a number
  float value;
  bool isNumber() const { return op == 0; }
};

class TokenList {
 public:
  std::size_t size() const { return size_; }
  Token& operator[](std::size_t index) { return tokens_[index]; }
  bool push(Token token) {
    if (size_ == tokens_.size()) return false;
    tokens_[size_++] = token;
    return true;
  }
  void pop() { --size_; }
  // Replaces tokens index - 1 ... index + 1 by one number.
  void collapse(std::size_t index, float value) {
    tokens_[index - 1] = Token{0, value};
    for (std::size_t from = index + 2; from < size_; ++from) tokens_[from - 2] = tokens_[from];
    size_ -= 2;
  }

 private:
  // One token per byte at most.
  std::array<Token, kWorkTextBytes + 1> tokens_;
  std::size_t size_ = 0;
};

bool isOperator(const Token& token) { return !token.isNumber(); }

// Reads the run of digits and "." at `position` and moves past it, the way
// a standard text-to-number conversion reads the run's longest valid prefix;
// a lone "." is 0.
float readNumber(std::string_view text, std::size_t& position) {
  const std::size_t start = position;
  // Whole numbers (up to 18 digits, then at most a point and zeros) are exact
  // in 64 bits, and their conversion to double rounds as the text conversion does.
  std::uint64_t whole = 0;
  bool isWhole = true;
  bool afterPoint = false;
  for (; position < text.size(); ++position) {
    const char byte = text[position];
    if (byte == '.') {
      isWhole = isWhole && !afterPoint;
      afterPoint = true;
    } else if (byte < '0' || byte > '9') {
      break;
    } else if (afterPoint) {
      isWhole = isWhole && byte == '0';
    } else if (position - start < 18) {
      whole = whole * 10 + static_cast<std::uint64_t>(byte - '0');
    } else {
      isWhole = false;
    }
  }
  if (isWhole) return static_cast<float>(static_cast<double>(whole));
  const std::string_view run = text.substr(start, position - start);
  double value = 0.0;
  core::fromChars(run.data(), run.data() + run.size(), value);
  // Beyond the single-precision range the value is infinite, as the
  // hardware conversion gives it.
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// Conversion toward zero; values that no int holds give INT_MIN, the
// processor's "integer indefinite".
int truncateToInt(float value) {
  if (!(value > -2147483649.0f && value < 2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int truncateToInt(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The result of a flat evaluation once it has a value.
Flat limitedResult(float value) {
  if (value > kResultLimit || value < -kResultLimit) return Flat::failure("ERR:絶対値が１千万を超しました");
  return {value, nullptr};
}

// A lone whole number of up to eight digits, with or without a minus, as
// every substituted variable is: the token passes would give its value
// unchanged (the minus folds into the number), and the conversion of the
// digits rounds as readNumber does.
std::optional<float> loneWholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t whole = 0;
  for (char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    whole = whole * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  const auto magnitude = static_cast<float>(whole);
  return negative ? -magnitude : magnitude;
}

Flat flatEvaluate(std::string_view text) {
  if (const std::optional<float> whole = loneWholeNumber(text)) return limitedResult(*whole);
  TokenList tokens;
  std::size_t position = 0;
  while (position < text.size() && position <= kWorkTextBytes - 1) {
    const char byte = text[position];
    if (byte == ' ') {
      position += 1;
    } else if (byte == '%' || byte == '/' || byte == '*' || byte == '-' || byte == '+') {
      tokens.push(Token{byte, 0.0f});
      position += 1;
    } else if ((byte >= '0' && byte <= '9') || byte == '.') {
      tokens.push(Token{0, readNumber(text, position)});
      // Sign folding: a "-" that starts the text or follows an operator
      // belongs to the number after it.
      while (tokens.size() >= 2 && tokens[tokens.size() - 2].op == '-' &&
             (tokens.size() == 2 || isOperator(tokens[tokens.size() - 3]))) {
        const float negated = -tokens[tokens.size() - 1].value;
        tokens.pop();
        tokens[tokens.size() - 1] = Token{0, negated};
      }
    } else {
      return Flat::failure("ERR:入力時の文字ミス");
    }
  }

  if (tokens.size() > kMaxTokens) return Flat::failure("ERR:計算式が長すぎます");
  if (tokens.size() > 0 && (tokens[0].op == '*' || tokens[0].op == '/' || tokens[0].op == '%'))
    return Flat::failure("ERR:先頭に＊か／、％が入力されています");
  for (std::size_t index = 1; index < tokens.size(); ++index)
    if (tokens[index - 1].isNumber() && tokens[index].isNumber()) return Flat::failure("ERR:数字が二つ並んでいます");

  auto operandsAreNumbers = [&](std::size_t index) {
    return index + 1 < tokens.size() && tokens[index - 1].isNumber() && tokens[index + 1].isNumber();
  };

  for (std::size_t index = 1; index < tokens.size();) {
    const char op = tokens[index].op;
    if (op != '%' && op != '/' && op != '*') {
      ++index;
      continue;
    }
    if (!operandsAreNumbers(index)) {
      if (op == '%') return Flat::failure("ERR:剰余の前後が数ではありません");
      if (op == '/') return Flat::failure("ERR:割り算の前後が数ではありません");
      return Flat::failure("ERR:掛け算の前後が数ではありません");
    }
    const float left = tokens[index - 1].value;
    const float right = tokens[index + 1].value;
    float value = 0.0f;
    if (op == '%') {
      const int divisor = truncateToInt(right);
      if (divisor == 0) return Flat::failure("ERR:０では剰余できません");
      const int dividend = truncateToInt(left);
      // The one quotient an int cannot hold; its remainder is 0.
      value = divisor == -1 ? 0.0f : static_cast<float>(dividend % divisor);
    } else if (op == '/') {
      // The product is taken in double precision, so 0.00001 is refused.
      if (truncateToInt(static_cast<double>(right) * 100000.0) == 0) return Flat::failure("ERR:０で割っています");
      value = left / right;
    } else {
      value = left * right;
    }
    tokens.collapse(index, value);
  }

  for (std::size_t index = 0; index < tokens.size(); ++index) {
    if (tokens[index].op != '-') continue;
    if (index + 1 >= tokens.size() || !tokens[index + 1].isNumber())
      return Flat::failure("ERR:引き算の後が数ではありません");
    tokens[index + 1].value = -tokens[index + 1].value;
    tokens[index].op = '+';
  }

  for (std::size_t index = tokens.size() > 0 && tokens[0].op == '+' ? 1 : 0; index < tokens.size();) {
    if (tokens[index].op != '+') {
      ++index;
      continue;
    }
    if (index == 0 || !operandsAreNumbers(index)) return Flat::failure("ERR:足し算の前後が数ではありません");
    tokens.collapse(index, tokens[index - 1].value + tokens[index + 1].value);
  }

  float value = 0.0f;
  if (tokens.size() > 0 && tokens[0].op == '+') {
    value = tokens.size() > 1 ? tokens[1].value : 0.0f;
  } else if (tokens.size() > 0 && tokens[0].isNumber()) {
    value = tokens[0].value;
  } else {
    return Flat::failure("ERR:計算結果？");
  }
  return limitedResult(value);
}

}  // namespace

std::string Evaluation::text() const {
  if (failed()) return error;
  std::array<char, kFixedTextBytes> digits;
  return std::string(digits.data(), writeFixed(toFixedDecimal(value), digits.data()));
}

int Evaluation::integerValue() const { return failed() ? 0 : fixedIntegerPart(toFixedDecimal(value)); }

bool isErrorText(std::string_view text) { return core::containsBytes(text, "ERR"); }

long long leadingInteger(std::string_view text) {
  constexpr long long kCap = 999'999'999'999'999'999LL;
  std::size_t position = 0;
  while (position < text.size() && (text[position] == ' ' || (text[position] >= '\t' && text[position] <= '\r')))
    ++position;
  bool negative = false;
  if (position < text.size() && (text[position] == '-' || text[position] == '+')) negative = text[position++] == '-';
  long long value = 0;
  for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position)
    value = value >= kCap / 10 ? kCap : value * 10 + (text[position] - '0');
  return negative ? -value : value;
}

int integerValue(std::string_view text) {
  const long long value = leadingInteger(text);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

ArrayResolution resolveArrayReferences(std::string_view text, const VariableTable& table) {
  static const std::string open = core::sjis("［");
  static const std::string close = core::sjis("］");
  ArrayResolution result;
  std::string work(text);
  while (std::optional<std::size_t> closeAt = core::findText(work, close)) {
    // Also when every "［" stands after the first "］".
    std::optional<std::size_t> openAt = core::findLastText(std::string_view(work).substr(0, *closeAt), open);
    if (!openAt) {
      result.substitution.text = errorText("ERR:カッコ［　の数が足りません");
      return result;
    }
    const std::string_view index =
        std::string_view(work).substr(*openAt + open.size(), *closeAt - *openAt - open.size());
    Substitution substituted;
    substituteNames(index, table, substituted);
    std::string error = std::move(substituted.error);
    Evaluation value;
    if (error.empty()) {
      value = evaluate(substituted.text.view());
      error = std::move(value.error);
    }
    if (!error.empty()) {
      result.substitution.text = std::move(error);
      result.substitution.failedArrayText = work;
      return result;
    }
    const int indexValue = value.integerValue();
    result.lastIndex = indexValue;
    work = work.substr(0, *openAt) + ":" + std::to_string(indexValue) + ":" + work.substr(*closeAt + close.size());
    if (work.size() > kWorkTextBytes) {
      result.substitution.text = errorText(kTooLongText);
      return result;
    }
  }
  result.substitution.text = std::move(work);
  return result;
}

ExpressionResult substituteExpressionVariables(std::string_view text, const VariableTable& table) {
  Substitution result;
  std::optional<std::string> failedArrayText;
  substitute(text, table, result, failedArrayText);
  if (!result.error.empty()) return {std::move(result.error), std::move(failedArrayText)};
  return {std::string(result.text.view()), {}};
}

Evaluation evaluate(std::string_view input) {
  Evaluation result;
  const std::string_view cut = input.substr(0, kWorkTextBytes);
  std::size_t opens = 0;
  std::size_t closes = 0;
  for (char byte : cut) {
    opens += byte == '(';
    closes += byte == ')';
  }
  if (opens != closes) {
    result.error = errorText("ERR:カッコの数があっていません");
    return result;
  }

  WorkText text;
  text.append(cut);
  // The text stays within kWorkTextBytes, so every position is below it.
  for (std::size_t position = text.view().find(')'); position != std::string_view::npos;
       position = text.view().find(')', position)) {
    const std::size_t openAt = text.view().substr(0, position).rfind('(');
    if (openAt == std::string_view::npos) {
      result.error = errorText("ERR:閉じカッコの前にカッコがありません");
      return result;
    }
    const Flat inner = flatEvaluate(text.view().substr(openAt + 1, position - openAt - 1));
    if (inner.error) {
      // The failure stands in the rewritten text in place of the value.
      const std::string_view view = text.view();
      result.error = core::sjis("ERR:計算中に発生 -> ") + std::string(view.substr(0, openAt)) + " " +
                     errorText(inner.error) + std::string(view.substr(position + 1));
      return result;
    }
    // A blank keeps the value apart from an operator before it.
    std::array<char, kFixedTextBytes + 1> piece;
    piece[0] = ' ';
    const std::size_t length = 1 + writeFixed(toFixedDecimal(inner.value), piece.data() + 1);
    text.replace(openAt, position + 1, std::string_view(piece.data(), length));
    if (text.size() > kWorkTextBytes) {
      result.error = errorText(kTooLongText);
      return result;
    }
    position = openAt;
  }
  const Flat flat = flatEvaluate(text.view());
  if (flat.error) {
    result.error = errorText(flat.error);
  } else {
    result.value = flat.value;
  }
  return result;
}

std::string evaluateExpression(std::string_view text) { return evaluate(text).text(); }

Evaluation substituteAndEvaluate(std::string_view text, const VariableTable& table) {
  Substitution substituted;
  std::optional<std::string> failedArrayText;
  substitute(text, table, substituted, failedArrayText);
  if (!substituted.error.empty()) {
    Evaluation failure;
    failure.error = std::move(substituted.error);
    failure.failedArrayText = std::move(failedArrayText);
    return failure;
  }
  return evaluate(substituted.text.view());
}

}  // namespace vars
