// The checker's tests of the commands that jump: the branches, the choices
// and their markers, and the sub-scenarios.
#pragma once

namespace script {

class CommandCheck;
struct KeywordRow;

void checkRangeBranch(CommandCheck& check, const KeywordRow& row);
void checkLargestBranch(CommandCheck& check, const KeywordRow& row);
void checkTextBranch(CommandCheck& check, const KeywordRow& row);
void checkMarkerInSequence(CommandCheck& check, const KeywordRow& row);
void checkChoice(CommandCheck& check, const KeywordRow& row);
void checkBackScreenChoice(CommandCheck& check, const KeywordRow& row);
void checkChoicePosition(CommandCheck& check, const KeywordRow& row);
void checkSubScenario(CommandCheck& check, const KeywordRow& row);

}  // namespace script
