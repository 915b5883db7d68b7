// What the author's checker offers the checks of single commands: the lines
// after the command, the walk of a row's parameter lines, and the tests of
// names and values the handlers make. A command whose lines follow its row
// needs none of this; the checker walks the row by itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_resolver.h"
#include "script/keyword_row.h"
#include "script/scenario_store.h"
#include "vars/variable_table.h"

namespace script {

enum class DeclarationBlock { Numeric, String };

class CommandCheck {
 public:
  // The command's own line.
  virtual std::string_view commandText() const = 0;
  // The 0-based store line taken last; the command's own line at first.
  virtual int lineIndex() const = 0;
  // Takes the next line.
  virtual std::string_view next() = 0;
  // The line `offset` after the one taken last, without taking it.
  virtual std::string_view ahead(int offset) const = 0;
  // The next line exists and is not empty: a block of lines goes on.
  virtual bool blockGoesOn() const = 0;

  // Takes the next line and tests it as `line` says. False when it was
  // empty and reported missing: the handler stops there.
  virtual bool take(const ParameterLine& line) = 0;

  // A finding at store line `index`; the message is UTF-8 or Shift_JIS,
  // the detail Shift_JIS.
  virtual void report(int index, std::string_view messageUtf8, std::string_view detail, std::string_view gloss) = 0;
  virtual void reportSjis(int index, std::string messageSjis, std::string_view detail, std::string_view gloss) = 0;
  // A variable named before its declaration, with the message the handler
  // shows and the name as its detail; listed at its first use in a file.
  virtual void reportUndeclared(int index, std::string_view messageUtf8, std::string_view name,
                                DeclarationBlock block) = 0;

  // An expression as numeric parameters are evaluated.
  virtual void expression(int index, std::string_view text, std::string_view detail) = 0;
  // False, after the report, when no string variable has the name.
  virtual bool stringName(std::string_view name, const char* undeclaredUtf8) = 0;
  // Text shown to the player, with its variable markers.
  virtual void displayText(int index, bool padded) = 0;
  // Takes the lines up to the next empty line, each shown text; the count.
  virtual int displayTextLines(bool padded) = 0;

  // A file name in a line: recorded for the packer; the file, if it exists.
  virtual std::optional<std::string> reference(int index, std::size_t offset, std::string_view name,
                                               assets::AssetKind kind) = 0;
  // A picture or other asset named in the line taken last, from `offset`;
  // an empty name is not tested.
  virtual bool picture(std::string_view name, const char* wrongUtf8, std::size_t offset) = 0;
  virtual void asset(std::string_view name, assets::AssetKind kind, const char* wrongUtf8, std::size_t offset) = 0;
  virtual void label(std::string_view name, const char* wrongUtf8) = 0;
  // A scenario file named at store line `index`, if it exists and fits the call stack.
  virtual std::optional<std::string> scenarioFile(int index, std::string_view name) = 0;
  // A scenario the game goes on in, checked after this one.
  virtual void callScenario(const std::string& fileName, const std::string& labelName, int callerLine) = 0;

  virtual void openTextBlock() = 0;
  // The block opens unless a save or load came before; then `afterSaveUtf8` is reported.
  virtual void openDeclarationBlock(DeclarationBlock block, const char* afterSaveUtf8) = 0;
  virtual void noteSaveOrLoad() = 0;
  // The lines after the one taken last, up to an empty line or a command,
  // follow from a mistake just reported: they are passed over untested.
  virtual void passOverFollowingLines() = 0;

  virtual assets::AssetResolver& assets() = 0;
  virtual const vars::VariableTable& numericVariables() const = 0;
  virtual const ScenarioStore& store() const = 0;

  // Errors that only values decide: with every variable at 0 before the
  // game runs, they say nothing about the scenario.
  static bool onlyValuesDecide(std::string_view error);

  // The line taken last is empty where `line` is needed.
  void reportMissing(const ParameterLine& line);
  // Takes `lines` in order up to one reported missing; false then.
  bool takeAll(LineShape lines);
  // Lines the handler reads unless an empty line comes first. A command
  // line there is read as the first of them: it is reported once, saying
  // so, and the lines read with it are taken untested.
  void takeOptional(LineShape lines, const char* commandUtf8);
  bool commandSays(const char* wordUtf8) const;

 protected:
  ~CommandCheck() = default;
};

// The row's lines, unless the command line says "オフ".
void checkUnlessOff(CommandCheck& check, const KeywordRow& row);

}  // namespace script
