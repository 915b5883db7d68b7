// Block and switch state the dispatcher keeps between lines.
#pragma once

namespace script {

struct DispatcherState {
  bool numericDeclarationOpen = false;
  bool stringDeclarationOpen = false;
  // A save or load has run; later declarations are refused.
  bool saveLoadUsed = false;
  // Space ends a click wait.
  bool skipEnabled = true;
  // The error screen is switched off by the scenario.
  bool errorReportsOff = false;

  // "＃変数宣言" and "＃変数宣言（文字）": the lines up to the next empty
  // line declare variables of their kind.
  void openNumericDeclaration() { numericDeclarationOpen = true; }
  void openStringDeclaration() { stringDeclarationOpen = true; }
  // A save or a load ran: a load would lay its values over variables
  // declared from now on.
  void noteSaveOrLoad() { saveLoadUsed = true; }

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("errorReportsOff", errorReportsOff);
    visit("skipEnabled", skipEnabled);
  }
};

}  // namespace script
