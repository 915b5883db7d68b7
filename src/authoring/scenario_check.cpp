// The line walk of the checker. The command of a line is found with the
// dispatcher's own keyword table; each command then takes its parameter
// lines as its handler does, and each parameter is checked with the same
// kernels the handlers use: the expression substitution, the declaration
// rules, the text substitution, the label index and the asset paths.
#include "authoring/scenario_check.h"

#include <optional>

#include "core/cp932.h"
#include "core/sjis.h"
#include "keyword_table.h"
#include "script/choice_blocks.h"
#include "script/dispatcher.h"
#include "script/labels.h"
#include "vars/declarations.h"
#include "vars/expression.h"
#include "vars/text_substitution.h"

namespace authoring {
namespace {

using assets::AssetKind;

constexpr int kMaxChoiceOptions = 27;
// The four full-screen layers, back to front, as their messages name them.
constexpr const char* kLayerCommands[] = {"＃絵", "＃人物", "＃前景", "＃最前景"};
constexpr const char* kBackScreenCommands[] = {"＃絵裏画面", "＃人物裏画面", "＃前景裏画面", "＃最前景裏画面"};
// A call-stack file name slot holds this many bytes and the terminator.
constexpr std::size_t kMaxScenarioFileName = 209;

bool contains(std::string_view line, std::string_view wordUtf8) {
  return core::findText(line, core::sjis(wordUtf8)).has_value();
}

bool begins(std::string_view line, std::string_view wordUtf8) { return core::beginsWith(line, core::sjis(wordUtf8)); }

// Errors that only values decide: with every variable at 0 before the game
// runs, they say nothing about the scenario.
bool dependsOnValues(std::string_view error) {
  for (const char* text : {"０で割っています", "０では剰余できません", "絶対値が１千万を超しました"})
    if (core::containsBytes(error, core::sjis(text))) return true;
  return false;
}

class LineWalk {
 public:
  LineWalk(const script::ScenarioStore& store, std::string_view fileName, CheckContext& context,
           std::vector<FileReference>& references)
      : store_(store), fileName_(fileName), context_(context), references_(references) {}

  void run() {
    for (line_ = 0; line_ < store_.lineCount; ++line_) step();
  }

 private:
  // The dispatcher's walk: the prelude, blocks, comments, then the table.
  void step() {
    static const struct {
      std::string clickWait = core::sjis("＃クリック待ち");
      std::string stringAssign = core::sjis("＃文字変数代入");
      std::string textInput = core::sjis("＃文字入力");
      std::string textStyle = core::sjis("＃文字");
      std::string commentFull = core::sjis("／／");
    } words;
    const std::string_view text = store_.line(line_);
    if (core::beginsWith(text, words.clickWait)) return;
    if (core::beginsWith(text, words.stringAssign)) return stringAssignment();
    if (core::beginsWith(text, words.textInput)) {
      stringName(next(), "該当する文字変数が宣言されていません");
      return;
    }
    if (core::beginsWith(text, words.textStyle)) return;
    if (text.empty()) {
      textBlockOpen_ = numericDeclarationOpen_ = stringDeclarationOpen_ = false;
      return;
    }
    if (textBlockOpen_) return displayText(line_, false);
    if (numericDeclarationOpen_)
      return declaration(vars::declareNumericVariable(*context_.numeric, text), numericDeclarationOpen_);
    if (stringDeclarationOpen_)
      return declaration(vars::declareStringVariable(*context_.strings, text), stringDeclarationOpen_);
    if (core::beginsWith(text, "//") || core::beginsWith(text, words.commentFull)) return;

    static const script::CommandDispatcher dispatcher(dispatchTable());
    const script::KeywordRow* row = dispatcher.findRow(text);
    if (!row) {
      report(line_, "シナリオ上のミスです。", text, "no command, and no text or declaration block is open");
      return;
    }
    command(row->row, text);
  }

  void command(int row, std::string_view text) {
    switch (row) {
      case 1: return rangeBranch();
      case 2: return largestBranch();
      case 3: return textBranch();
      case 4: next(); return;
      case 5: return goCommand();
      case 6: return assignment(text);
      case 7: number(next(), "時間待ちの時間が指定されていません", "指定単位はミリ秒です"); return;
      case 8: context_.assets.pictureFolder.assign(next()); return;
      case 9: context_.assets.soundFolder.assign(next()); return;
      case 10: context_.assets.scenarioFolder.assign(next()); return;
      case 29:
        for (const char* missing : {"＃セリフ位置のＸが指定されていません", "＃セリフ位置のＹが指定されていません",
                                    "＃セリフ位置の幅が指定されていません", "＃セリフ位置の高さが指定されていません"})
          number(next(), missing);
        return;
      case 30:
        if (!contains(text, "オフ")) picture(next(), "＃セリフ枠のファイル名が違います");
        return;
      case 31:
      case 34: textBlockOpen_ = true; return;
      case 35:
        return declarationCommand(stringDeclarationOpen_,
                                  "「＃変数宣言（文字）」は「＃セーブ・ロード」の前にしてください");
      case 36:
        return declarationCommand(numericDeclarationOpen_, "「＃変数宣言」は「＃セーブ・ロード」の前にしてください");
      case 37: return randomCommand();
      case 38:
        number(next(), "＃変数表示位置のＸが指定されていません");
        number(next(), "＃変数表示位置のＹが指定されていません");
        return;
      case 39: required(next(), "＃変数表示フォントの指定がありません"); return;
      case 40:
        if (contains(text, "半透明")) return;
        if (displayTextLines(true) == 0)
          report(line_, "表示するべき変数がありません", core::sjis("＃変数表示の後をチェックしてください"));
        return;
      case 41: return reDeal();
      case 42:
      case 43:
      case 44:
      case 45:
        if (!contains(text, "オフ")) layerPicture(text, kBackScreenCommands[row - 42]);
        return;
      case 46: return backScreenChoice(text);
      case 47: return choicePosition(text);
      case 48:
        if (!contains(text, "オフ")) picture(next(), "＃選択枠のファイル名が違います");
        return;
      case 49: required(next(), "＃選択フォントの指定がありません"); return;
      case 51: return choice(text);
      case 52: return saveOrLoad(text, "上書き確認時のラベルが見つかりません");
      case 53: return saveOrLoad(text, "＃ロード確認時のラベルが見つかりません");
      case 55: asset(next(), AssetKind::Sound, "音ループのファイルがありません"); return;
      case 57: asset(next(), AssetKind::Sound, "音のファイルがありません"); return;
      case 59: return cdCommand(text);
      case 60: return musicCommand(text, context_.assets.midiFolder, AssetKind::Midi, "ＭＩＤＩファイルがありません");
      case 61: return musicCommand(text, context_.assets.mp3Folder, AssetKind::Mp3, "ＭＰ３ファイルがありません");
      case 62:
      case 63:
      case 64:
        if (!contains(text, "オフ")) number(next(), "半透明の半透明率（％）がありません", "");
        return;
      case 65: pictures(3, "＃人物アニメ準備のファイル名が違います"); return;
      case 67: pictures(2, "＃前景アニメ準備のファイル名が違います"); return;
      case 69:
      case 70:
      case 71:
      case 72:
      case 85:
      case 86:
      case 87:
      case 88: return partPicture();
      case 73:
      case 74:
      case 75:
      case 76: return overlap(text, kLayerCommands[row - 73]);
      case 77: return layerLines();
      case 78:
      case 79:
      case 80:
        if (contains(text, "クリック")) return;
        picture(next(), "スクロールのファイル名が違います");
        number(next(), "スクロールの移動距離（Ｘ）が指定されていません");
        number(next(), "スクロールの移動距離（Ｙ）が指定されていません");
        return;
      case 81: picture(next(), "＃絵のファイル名が違います"); return;
      case 82: return layerPicture(text, "＃人物");
      case 83: return layerPicture(text, "＃前景");
      case 84: return layerPicture(text, "＃最前景");
      case 91: return subScenario(text);
      case 92: return rightClickScenario();
      case 94: required(next(), "＃フォントの指定がありません"); return;
      case 95: return markerInSequence();
      case 99: numbers(3); return;
      case 100: number(next(), "＃アニメスピードの数字がありません", "１／１０００秒単位で指定できます。"); return;
      case 101: numericName(next(), "スペックを代入する変数を指定してください", ""); return;
      case 102: return clickMark(text);
      case 103: return wipe(text);
      case 107: return pseudoCursor(text);
      case 108: return movie(text);
      default: return;  // no parameter lines
    }
  }

  // Reading lines as the handlers do: each read consumes the line.
  std::string_view next() { return store_.line(++line_); }

  void report(int index, std::string_view messageUtf8, std::string_view detail, std::string_view gloss = {}) {
    reportSjis(index, core::sjis(messageUtf8), detail, gloss);
  }
  void reportSjis(int index, std::string message, std::string_view detail, std::string_view gloss = {}) {
    context_.findings.push_back(
        {std::string(fileName_), index + 1, std::move(message), std::string(detail), std::string(gloss)});
  }

  // A numeric parameter: substituted and evaluated as the handlers do.
  void number(std::string_view text, const char* missingUtf8 = nullptr, const char* missingDetailUtf8 = nullptr) {
    if (text.empty()) {
      if (missingUtf8) report(line_, missingUtf8, core::sjis(missingDetailUtf8 ? missingDetailUtf8 : ""));
      return;
    }
    expression(line_, text, text);
  }
  // A line that must not be empty, with the message the command gives.
  void required(std::string_view text, const char* missingUtf8) {
    if (text.empty()) report(line_, missingUtf8, "");
  }
  void numbers(int count) {
    for (int i = 0; i < count; ++i) number(next());
  }
  void expression(int index, std::string_view text, std::string_view detail) {
    const vars::Evaluation result = vars::substituteAndEvaluate(text, *context_.numeric);
    if (result.failedArrayText) report(index, "配列変数の中身が間違っています", *result.failedArrayText);
    if (result.failed() && !dependsOnValues(result.error)) reportSjis(index, result.error, detail);
  }

  void numericName(std::string_view name, const char* missingUtf8, const char* missingDetailUtf8) {
    if (name.empty()) {
      report(line_, missingUtf8, core::sjis(missingDetailUtf8));
      return;
    }
    if (vars::findNumericVariable(*context_.numeric, name) < 0)
      report(line_, "該当する変数が宣言されていません", name, "declare it in a ＃変数宣言 block before this line");
  }
  bool stringName(std::string_view name, const char* undeclaredUtf8) {
    if (vars::findStringVariable(*context_.strings, name) >= 0) return true;
    report(line_, undeclaredUtf8, name, "declare it in a ＃変数宣言文字 block before this line");
    return false;
  }

  // Text shown to the player, with its variable markers.
  void displayText(int index, bool padded) {
    const std::string_view text = store_.line(index);
    vars::TextSubstitution result =
        vars::substituteTextVariables(text, padded, text, *context_.numeric, *context_.strings);
    for (const vars::Report& found : result.reports)
      if (!dependsOnValues(found.message)) reportSjis(index, found.message, found.detail);
  }
  // The lines up to the next empty line, each shown text; the last is consumed.
  int displayTextLines(bool padded) {
    int count = 0;
    while (line_ + 1 < store_.lineCount && !store_.line(line_ + 1).empty()) {
      ++line_;
      displayText(line_, padded);
      ++count;
    }
    return count;
  }

  void declaration(const vars::DeclarationResult& result, bool& blockOpen) {
    for (const vars::Report& found : result.reports) reportSjis(line_, found.message, found.detail);
    if (result.closeBlock) blockOpen = false;
  }
  void declarationCommand(bool& blockOpen, const char* afterSaveUtf8) {
    if (context_.saveLoadUsed) {
      report(line_, afterSaveUtf8, core::sjis("（ロード時にデータを破壊する恐れがあります）"),
             "an earlier ＃セーブ or ＃ロード fixed the variables; declare them all before it");
      return;
    }
    blockOpen = true;
  }

  // Records the name and gives the file it names, if that exists.
  std::optional<std::string> reference(int index, std::size_t offset, std::string_view name, AssetKind kind) {
    const assets::AssetResolver& assets = context_.assets;
    std::string fileName = assets.assetPath(kind, name);
    // A picture is a JPEG when the JPEG name is a file, else a bitmap.
    if (kind == AssetKind::BitmapPicture && assets.gameFolder.isFile(assets.assetPath(AssetKind::JpegPicture, name)))
      fileName = assets.assetPath(AssetKind::JpegPicture, name);
    const bool exists = !name.empty() && assets.gameFolder.isFile(fileName);
    references_.push_back({index, offset, name.size(), kind, exists ? fileName : std::string()});
    if (!exists) return std::nullopt;
    return fileName;
  }

  // A picture named by a whole line (or a part of it from `offset`).
  bool picture(std::string_view name, const char* wrongNameUtf8, std::size_t offset = 0) {
    if (name.empty()) return false;
    if (reference(line_, offset, name, AssetKind::BitmapPicture)) return true;
    report(line_, wrongNameUtf8, name, "no such picture file");
    return false;
  }
  void pictures(int count, const char* wrongNameUtf8) {
    for (int i = 0; i < count; ++i) picture(next(), wrongNameUtf8);
  }
  void asset(std::string_view name, AssetKind kind, const char* missingUtf8, std::size_t offset = 0) {
    if (name.empty()) return;
    if (!reference(line_, offset, name, kind)) report(line_, missingUtf8, name, "no such file");
  }

  // The layer pictures: a file line, and X and Y lines with "位置".
  void layerPicture(std::string_view text, const char* commandUtf8) {
    const std::string command = core::sjis(commandUtf8);
    const std::string_view name = next();
    if (name.empty()) {
      reportSjis(line_, command + core::sjis("のファイルが指定されていません"), "");
      return;
    }
    picture(name, (std::string(commandUtf8) + "のファイル名が違います").c_str());
    if (contains(text, "位置")) {
      number(next(), (std::string(commandUtf8) + "のＸ位置が指定されていません").c_str());
      number(next(), (std::string(commandUtf8) + "のＹ位置が指定されていません").c_str());
    }
  }
  void partPicture() {
    const std::string_view name = next();
    if (name.empty()) {
      report(line_, "部分絵（又はアニメ）の", core::sjis("ファイル名が指定されていません"));
      return;
    }
    picture(name, "＃部分絵（又はアニメ）のファイル名が違います");
    number(next(), "＃部分絵（又はアニメ）のＸ位置指定がありません");
    number(next(), "＃部分絵（又はアニメ）のＹ位置指定がありません");
  }
  void overlap(std::string_view text, const char* layerUtf8) {
    picture(next(), (std::string(layerUtf8) + "のファイル名が違います").c_str());
    if (contains(text, "位置")) {
      number(next(), "オーバーラップのＸ位置指定がありません");
      number(next(), "オーバーラップのＹ位置指定がありません");
    }
  }
  // Four lines, background to frontmost: "そのまま" or a picture name with
  // an optional "＃Ｘ（…）" and "＃Ｙ（…）".
  void layerLines() {
    static const std::string fullBlank = core::sjis("　");
    static const std::string xMark = core::sjis("＃Ｘ（");
    static const std::string yMark = core::sjis("＃Ｙ（");
    for (const char* layerUtf8 : kLayerCommands) {
      const std::string_view text = next();
      std::size_t start = 0;
      while (start < text.size()) {
        if (text[start] == ' ' || text[start] == '\t') {
          ++start;
        } else if (text.substr(start).starts_with(fullBlank)) {
          start += fullBlank.size();
        } else {
          break;
        }
      }
      std::string_view name = text.substr(start);
      if (name.empty() || begins(name, "そのまま")) continue;
      const std::size_t end = std::min(core::findText(name, xMark).value_or(name.size()),
                                       core::findText(name, yMark).value_or(name.size()));
      name = name.substr(0, end);
      while (name.ends_with(' ') || name.ends_with('\t')) name.remove_suffix(1);
      while (name.ends_with(fullBlank)) name.remove_suffix(fullBlank.size());
      picture(name, (std::string(layerUtf8) + "のファイル名が違います").c_str(), start);
    }
  }
  void wipe(std::string_view text) {
    if (!begins(text, "＃ワイプパターン")) return layerLines();
    while (line_ + 1 < store_.lineCount && !store_.line(line_ + 1).empty()) {
      const std::string_view name = next();
      const std::optional<std::string> fileName = reference(line_, 0, name, AssetKind::BitmapPicture);
      if (!fileName || *fileName != context_.assets.assetPath(AssetKind::BitmapPicture, name))
        report(line_, "マスクのファイル名が間違っています", name, "no such bitmap file");
    }
  }
  void clickMark(std::string_view text) {
    if (contains(text, "オフ")) return;
    const std::string_view name = next();
    if (name.empty()) {
      report(line_, "＃クリックマークの", core::sjis("ファイル名が指定されていません"));
      return;
    }
    picture(name, "＃クリックマークのファイル名が違います");
    if (contains(text, "位置")) {
      number(next(), "＃クリックマークのＸ位置指定がありません");
      number(next(), "＃クリックマークのＹ位置指定がありません");
    }
  }
  void pseudoCursor(std::string_view text) {
    if (contains(text, "オフ") && !contains(text, "アニメ")) return;
    const std::string_view name = next();
    if (name.empty()) {
      report(line_, "＃疑似カーソルの", core::sjis("ファイル名が指定されていません"));
      return;
    }
    picture(name, "＃疑似カーソルのファイル名が違います");
    if (!store_.line(line_ + 1).empty()) {
      number(next());
      number(next(), "＃疑似カーソルの中心Ｙ指定がありません");
    }
  }
  void movie(std::string_view text) {
    if (contains(text, "のパス")) {
      context_.assets.movieFolder.assign(next());
      return;
    }
    asset(next(), AssetKind::Movie, "ムービーのファイル名が違います");
  }
  // The MIDI command finds its words at any byte, the MP3 command at
  // character starts.
  void musicCommand(std::string_view text, assets::FolderSlot& folder, AssetKind kind, const char* missingUtf8) {
    auto has = [text, kind](const char* wordUtf8) {
      return kind == AssetKind::Midi ? core::containsBytes(text, core::sjis(wordUtf8)) : contains(text, wordUtf8);
    };
    if (has("のパス")) {
      folder.assign(next());
    } else if (!has("止め")) {
      asset(next(), kind, missingUtf8);
    }
  }
  void cdCommand(std::string_view text) {
    number(next(), "＃ＣＤのトラックが指定されていません");
    if (!contains(text, "確認")) return;
    const std::string_view name = next();
    if (name.empty()) {
      report(line_, "ＣＤ確認時のラベルが指定されていません", "");
      return;
    }
    label(name, "ＣＤ確認時のラベルが見つかりません");
  }

  void label(std::string_view name, const char* missingUtf8) {
    if (script::findLabel(store_, name) < 0)
      report(line_, missingUtf8, name, "no ＃ラベル line followed by this name in this file");
  }
  void goCommand() { label(next(), "該当するラベルが見つかりません"); }

  void saveOrLoad(std::string_view text, const char* missingLabelUtf8) {
    context_.saveLoadUsed = true;
    if (!contains(text, "確認")) {
      next();
      return;
    }
    next();
    if (const std::string_view name = next(); !name.empty()) label(name, missingLabelUtf8);
  }

  void assignment(std::string_view text) {
    static const std::string equals = core::sjis("＝");
    static const std::string open = core::sjis("［");
    static const std::string close = core::sjis("］");
    if (core::containsBytes(text, "=")) {
      report(line_, "「＝」は全角のみです", text);
      return;
    }
    if (core::containsBytes(text, core::sjis("　"))) {
      report(line_, "スペースに関してだけは半角にして下さい", text, "a full-width blank on an assignment line");
      return;
    }
    const std::size_t equalsAt = core::findText(text, equals).value_or(text.size());
    std::string_view left = text.substr(0, equalsAt);
    const std::string_view right = text.substr(std::min(text.size(), equalsAt + equals.size()));
    const std::size_t blank = std::min(left.find_first_of(" \t"), left.size());
    if (left.find_first_not_of(" \t", blank) != std::string_view::npos) {
      report(line_, "左辺に文字が二つ以上あります", left);
      return;
    }
    left = left.substr(0, blank);
    std::string target(left);
    if (const std::optional<std::size_t> openAt = core::findText(left, open)) {
      const std::optional<std::size_t> closeAt = core::findLastText(left, close);
      if (!closeAt || *closeAt < *openAt) {
        report(line_, "左辺の配列変数が閉じていません", left);
        return;
      }
      const std::size_t indexStart = *openAt + open.size();
      const std::string_view index = left.substr(indexStart, *closeAt - indexStart);
      const vars::Evaluation value = vars::substituteAndEvaluate(index, *context_.numeric);
      if (value.failed()) {
        if (!dependsOnValues(value.error)) reportSjis(line_, value.error, left);
        return;
      }
      target = std::string(left.substr(0, *openAt)) + ":" + std::to_string(value.integerValue()) + ":";
    }
    expression(line_, right, text);
    if (vars::findNumericVariable(*context_.numeric, target) < 0)
      report(line_, "該当する変数が宣言されていません", target, "declare it in a ＃変数宣言 block before this line");
  }

  void randomCommand() {
    const std::string_view name = next();
    if (name.empty()) {
      report(line_, "＃ランダムで使用する", core::sjis("「変数」が指定されていません"));
      return;
    }
    numericName(name, "", "");
    number(next(), "＃ランダムで使用する", "「最大数」が指定されていません");
  }

  // An element reference base［N］; N may hold variables, whose values
  // are not known yet, so only a constant N is compared with the array.
  void reDeal() {
    const std::string_view text = next();
    if (text.empty()) {
      report(line_, "＃切り直しで使用する", core::sjis("「変数」が指定されていません"));
      return;
    }
    const vars::ArrayResolution resolved = vars::resolveArrayReferences(text, *context_.numeric);
    if (resolved.substitution.failedArrayText)
      report(line_, "配列変数の中身が間違っています", *resolved.substitution.failedArrayText);
    if (!resolved.lastIndex || vars::isErrorText(resolved.substitution.text)) {
      report(line_, "変数の配列が異常です", text, "name an array element, as in カード［52］");
      return;
    }
    if (*resolved.lastIndex >= 1 && vars::findNumericVariable(*context_.numeric, resolved.substitution.text) < 0)
      report(line_, "該当する変数が宣言されていません", resolved.substitution.text,
             "declare the array in a ＃変数宣言 block before this line");
  }

  void stringAssignment() {
    const std::string_view name = next();
    if (name.empty()) {
      report(line_, "＃文字変数代入の文字変数が", core::sjis("指定されていません"));
      return;
    }
    if (!stringName(name, "該当する変数（文字）が宣言されていません")) {
      next();
      return;
    }
    if (next().empty()) {
      report(line_, "「＃文字変数代入」の", core::sjis("代入する文字が指定されていません"));
      return;
    }
    displayText(line_, false);
  }

  void subScenario(std::string_view text) {
    const bool withLabel = contains(text, "ラベル");
    const std::string_view name = next();
    const int nameLine = line_;
    const std::string labelName = withLabel ? std::string(next()) : std::string();
    const std::optional<std::string> fileName = scenarioFile(nameLine, name);
    if (!fileName) {
      report(nameLine, "別シナリオのファイルがありません。", name, "no such scenario file");
      return;
    }
    context_.calls.push_back({*fileName, labelName, std::string(fileName_), line_ + 1});
  }
  void rightClickScenario() {
    const std::string_view name = next();
    const std::optional<std::string> fileName = scenarioFile(line_, name);
    if (!fileName) {
      report(line_, "右クリックシナリオのファイルがありません", name, "no such scenario file");
      return;
    }
    context_.calls.push_back({*fileName, {}, std::string(fileName_), line_ + 1});
  }
  std::optional<std::string> scenarioFile(int index, std::string_view name) {
    if (context_.assets.assetPath(AssetKind::Scenario, name).size() > kMaxScenarioFileName) return std::nullopt;
    return reference(index, 0, name, AssetKind::Scenario);
  }

  // Markers and blocks.
  void markerTarget(int fromLine, int number, int reportLine, const char* checkUtf8) {
    if (script::findBlockTarget(store_, fromLine, script::markerText(number), script::BlockSearch::Marker) >= 0) return;
    report(reportLine, "該当ラベルがありません", core::sjis(checkUtf8),
           "no marker ＃" + std::to_string(number) + " at the top level of this block");
  }
  void markerInSequence() {
    if (script::findBlockTarget(store_, line_, core::sjis("＃＃＃＃"), script::BlockSearch::BlockEnd) >= 0) return;
    report(line_, "＃数の位置がおかしいです", core::sjis("＃選択（又は分岐）～＃＃＃＃の間にありません"),
           "a marker outside any choice or branch block");
  }
  // "＃時間（…）＃" on a choice line; false when it is malformed.
  bool timeLimit(std::string_view text) {
    static const std::string open = core::sjis("＃時間（");
    static const std::string close = core::sjis("）＃");
    const std::optional<std::size_t> openAt = core::findText(text, open);
    const std::optional<std::size_t> closeAt =
        openAt ? core::findText(text.substr(*openAt + open.size()), close) : std::nullopt;
    if (!closeAt) {
      report(line_, "＃選択時の「時間」は ＃時間（ ）＃ で囲んでください", text);
      return false;
    }
    expression(line_, text.substr(*openAt + open.size(), *closeAt), text);
    return true;
  }
  void choice(std::string_view text) {
    const int commandLine = line_;
    const bool timed = contains(text, "＃時間（");
    if (store_.line(line_ + 1).empty()) {
      report(line_, "＃選択に選択肢がありません", "");
      return;
    }
    int options = displayTextLines(false);
    if (options > kMaxChoiceOptions) {
      report(line_, "選択肢は２７個までです", store_.line(line_));
      options = kMaxChoiceOptions;
    }
    if (timed && !timeLimit(text)) return;
    for (int option = 1; option <= options; ++option)
      markerTarget(line_, option, commandLine, "＃選択～＃＃＃＃をチェックしてください");
    if (timed && script::findBlockTarget(store_, line_, script::markerText(0), script::BlockSearch::Marker) < 0)
      report(commandLine, "時間制限の該当ラベル（＃０）がありません",
             core::sjis("＃選択～＃＃＃＃をチェックしてください"), "a timed choice selects ＃0 when the time runs out");
  }
  void backScreenChoice(std::string_view text) {
    static const std::string soundOpen = core::sjis("＃音（");
    static const std::string pictureOpen = core::sjis("＃絵（");
    static const std::string close = core::sjis("）＃");
    const int commandLine = line_;
    if (contains(text, "＃時間（") && !timeLimit(text)) return;
    if (!contains(text, "合成")) {
      const std::string_view map = next();
      if (map.empty()) {
        report(line_, "＃選択裏画面の", core::sjis("「裏画面」が指定されていません"));
        return;
      }
      picture(map, "＃選択裏画面の「裏画面」ファイル名が違います");
    }
    int areas = 0;
    while (line_ + 1 < store_.lineCount && !store_.line(line_ + 1).empty()) {
      const std::string_view area = next();
      ++areas;
      // The sound and highlight picture of an area, each between its mark and "）＃".
      auto named = [&](const std::string& open, AssetKind kind, const char* missingUtf8) {
        const std::size_t at = area.find(open);
        if (at == std::string_view::npos) return;
        const std::size_t start = at + open.size();
        const std::size_t end = area.find(close, start);
        if (end == std::string_view::npos) return;
        const std::string_view name = area.substr(start, end - start);
        if (kind == AssetKind::BitmapPicture) {
          picture(name, missingUtf8, start);
        } else {
          asset(name, kind, missingUtf8, start);
        }
      };
      named(soundOpen, AssetKind::Sound, "＃選択裏画面の音ファイルがありません");
      named(pictureOpen, AssetKind::BitmapPicture, "＃選択裏画面の絵のファイルがありません");
    }
    if (areas == 0) {
      report(line_, "＃選択裏画面の", core::sjis("「色」が指定されていません"));
      return;
    }
    for (int area = 1; area <= std::min(areas, kMaxChoiceOptions); ++area)
      markerTarget(line_, area, commandLine, "＃選択～＃＃＃＃をチェックしてください");
  }
  void choicePosition(std::string_view text) {
    if (contains(text, "セリフ")) return;
    number(next(), "＃選択位置のＸが指定されていません");
    number(next(), "＃選択位置のＹが指定されていません");
    if (next().empty()) return;
    number(store_.line(line_));
    number(next(), "＃選択位置の高さが指定されていません");
    if (!next().empty()) number(store_.line(line_));
  }

  void rangeBranch() {
    const int commandLine = line_;
    const std::string_view base = next();
    if (base.empty()) {
      report(line_, "＃分岐範囲で分岐の基準となる", core::sjis("「変数」が指定されていません"));
      return;
    }
    // A base that names no variable ends the command; its boundaries are
    // still taken here, so they are not reported again as lines of their own.
    const bool namesVariable = vars::hasNameCharacter(base);
    if (namesVariable) {
      expression(line_, base, base);
    } else {
      report(line_, "＃分岐範囲の基準となる「変数」が「数」です", base, "the base must name a variable");
    }
    int boundaries = 0;
    while (line_ + 1 < store_.lineCount && !store_.line(line_ + 1).empty()) {
      number(next());
      ++boundaries;
    }
    if (boundaries == 0) {
      report(line_, "区間を区切る数がありません", core::sjis("（パラメータの直後にリターンがあります）"));
      return;
    }
    next();
    if (!namesVariable) return;
    for (int marker = 0; marker <= boundaries; ++marker)
      markerTarget(line_, marker, commandLine, "＃選択～＃＃＃＃をチェックしてください");
  }
  void largestBranch() {
    const int commandLine = line_;
    int values = 0;
    while (line_ + 1 < store_.lineCount && !store_.line(line_ + 1).empty()) {
      number(next());
      ++values;
    }
    next();
    for (int marker = 1; marker <= std::max(values, 1); ++marker)
      markerTarget(line_, marker, commandLine, "＃分岐最大～＃＃＃＃をチェックしてください");
  }
  void textBranch() {
    const int commandLine = line_;
    const std::string_view name = next();
    if (name.empty()) {
      report(line_, "＃分岐文字の文字変数が", core::sjis("指定されていません"));
      return;
    }
    const bool declared = stringName(name, "該当する文字変数が宣言されていません");
    next();
    if (!declared) return;
    for (int marker = 0; marker <= 1; ++marker)
      markerTarget(line_, marker, commandLine, "＃分岐文字～＃＃＃＃をチェックしてください");
  }

  const script::ScenarioStore& store_;
  std::string_view fileName_;
  CheckContext& context_;
  std::vector<FileReference>& references_;
  int line_ = 0;
  bool textBlockOpen_ = false;
  bool numericDeclarationOpen_ = false;
  bool stringDeclarationOpen_ = false;
};

}  // namespace

void checkScenario(const script::ScenarioStore& store, std::string_view fileName, CheckContext& context,
                   std::vector<FileReference>& references) {
  LineWalk(store, fileName, context, references).run();
}

}  // namespace authoring
