// The checker's tests of the variable commands: assignments, declarations
// and the re-deal, as the expression and declaration kernels see them.
#pragma once

namespace script {
class CommandCheck;
struct KeywordRow;
}  // namespace script

namespace vars {

void checkAssignment(script::CommandCheck& check, const script::KeywordRow& row);
void checkNumericDeclaration(script::CommandCheck& check, const script::KeywordRow& row);
void checkStringDeclaration(script::CommandCheck& check, const script::KeywordRow& row);
// An element reference base［N］; N may hold variables, whose values are
// not known yet, so only a constant N is compared with the array.
void checkReDeal(script::CommandCheck& check, const script::KeywordRow& row);
// The variable, then the text, which is not read when the name is unknown.
void checkStringAssignment(script::CommandCheck& check, const script::KeywordRow& row);

}  // namespace vars
