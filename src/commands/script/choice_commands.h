// "＃選択" and the choice window's look ("＃選択位置", "＃選択枠",
// "＃選択フォント", "＃選択反転色"), the time limit shared with the back-screen
// choice, makeChoice and the markers reached in sequence.
#pragma once

#include <string_view>

class Engine;

namespace script {

struct KeywordRow;

// "＃選択": lays out and draws the options and opens the choice; the
// dispatcher's click wait follows in every case.
void choiceCommand(Engine& engine, const KeywordRow& row);
void choicePositionCommand(Engine& engine, const KeywordRow& row);
void choiceFrameCommand(Engine& engine, const KeywordRow& row);
void choiceFontCommand(Engine& engine, const KeywordRow& row);
void choiceHighlightColourCommand(Engine& engine, const KeywordRow& row);

// A marker "＃0" ... reached after the lines of an alternative: continues
// after the block's "＃＃＃＃".
void markerInSequenceCommand(Engine& engine, const KeywordRow& row);

// Reads "＃時間（expression）＃" of the command line and arms the time limit;
// false after a report.
bool readChoiceTimeLimit(Engine& engine, std::string_view commandLine);

// Continues after the marker of the selected option and clears the
// selection and the time limit.
void makeChoice(Engine& engine);

// Run by every tick before the error stop, so the time runs on while an
// error screen is shown: an expired limit selects "＃0".
void checkChoiceTimeLimit(Engine& engine);

}  // namespace script
