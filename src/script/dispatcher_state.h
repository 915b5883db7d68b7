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

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("errorReportsOff", errorReportsOff);
    visit("skipEnabled", skipEnabled);
  }
};

}  // namespace script
