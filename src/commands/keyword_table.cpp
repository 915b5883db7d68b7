// The keyword table of the command language, in the order of testing. A
// keyword that another begins with stands after it, so the longer one wins.
#include "commands/keyword_table.h"

#include <array>

#include "commands/assets/path_commands.h"
#include "commands/graphics/animation_commands.h"
#include "commands/graphics/cursor_commands.h"
#include "commands/graphics/layer_commands.h"
#include "commands/graphics/movie_commands.h"
#include "commands/graphics/transition_commands.h"
#include "commands/save/save_checks.h"
#include "commands/save/save_commands.h"
#include "commands/script/back_screen_choice.h"
#include "commands/script/branch_commands.h"
#include "commands/script/choice_commands.h"
#include "commands/script/dispatcher_commands.h"
#include "commands/script/flow_checks.h"
#include "commands/script/label_commands.h"
#include "commands/script/picture_checks.h"
#include "commands/script/sub_scenario.h"
#include "commands/script/text_checks.h"
#include "commands/script/timed_wait.h"
#include "commands/sound/mp3_music.h"
#include "commands/sound/sound_checks.h"
#include "commands/sound/sound_commands.h"
#include "commands/text/text_commands.h"
#include "commands/text/variable_display_commands.h"
#include "commands/vars/text_input.h"
#include "commands/vars/variable_checks.h"
#include "commands/vars/variable_commands.h"
#include "script/command_check.h"

namespace {

using script::KeywordRow;
using script::LineKind;
using script::MatchKind;
using script::ParameterLine;

// Binds the keywords of the scenario language to their command functions. A row joins a number, a
// spelling and its way of matching, the function and, where needed, the parameter lines below the
// command, a check of its own and a flag. The parameter constants give the kind of value expected
// on each line and the texts for a missing or wrong one. Since the first fitting row wins, a row's
// place is part of its meaning. dispatchTable hands out the whole array, and keywordTable the same
// array without its unnumbered head.
constexpr MatchKind kBegins = MatchKind::BeginsWith;

// The parameter lines of the commands; rows of one shape share a constant.
constexpr ParameterLine kAnyLine[] = {{LineKind::Any}};
// The fields run in this order: the kind, the text for a missing line, a second part of that text,
// and the text for a line that is there but wrong. Here nullptr stands in place of the first, and
// the last reports a label that was not found. Both spellings of row 5 use this constant.
constexpr ParameterLine kGoLines[] = {{LineKind::Label, nullptr, "", "該当するラベルが見つかりません"}};
// The second text is a hint about the unit, milliseconds, and not a second error: a parameter of
// 1500 asks for one and a half seconds.
constexpr ParameterLine kTimedWaitLines[] = {
    {LineKind::Number, "時間待ちの時間が指定されていません", "指定単位はミリ秒です"}};
// The three folder constants carry a kind and no texts, so a message about a bad folder cannot
// come from these entries. Each kind serves one path command, rows 8 to 10.
constexpr ParameterLine kPictureFolderLines[] = {{LineKind::PictureFolder}};
constexpr ParameterLine kSoundFolderLines[] = {{LineKind::SoundFolder}};
constexpr ParameterLine kScenarioFolderLines[] = {{LineKind::ScenarioFolder}};
// The entries are matched to lines by position: first the name of a declared string variable, then
// the text it receives. Swapping them would test the text as a variable name.
constexpr ParameterLine kStringAssignmentLines[] = {
    {LineKind::StringVariable, "＃文字変数代入の文字変数が", "指定されていません",
     "該当する変数（文字）が宣言されていません"},
    {LineKind::Text, "「＃文字変数代入」の", "代入する文字が指定されていません"}};
// The variable named here is the command's single parameter, and its row has no check function, so
// this entry holds the whole rule for it.
constexpr ParameterLine kTextInputLines[] = {
    {LineKind::StringVariable, nullptr, "", "該当する文字変数が宣言されていません"}};
// The base is an expression that must name a variable.
constexpr ParameterLine kRangeBranchLines[] = {{LineKind::Number, "＃分岐範囲で分岐の基準となる",
                                                "「変数」が指定されていません",
                                                "＃分岐範囲の基準となる「変数」が「数」です"}};
// The first line names the string variable to branch on. The second is of kind Any and has no
// text, so demands on what follows are left to script::checkTextBranch.
constexpr ParameterLine kTextBranchLines[] = {
    {LineKind::StringVariable, "＃分岐文字の文字変数が", "指定されていません", "該当する文字変数が宣言されていません"},
    {LineKind::Any}};
// Four numbers in the order X, Y, width, height. They share one kind and differ by position alone,
// so each text must stay at its place or a missing height would be reported as something else.
constexpr ParameterLine kSpeechPositionLines[] = {{LineKind::Number, "＃セリフ位置のＸが指定されていません"},
                                                  {LineKind::Number, "＃セリフ位置のＹが指定されていません"},
                                                  {LineKind::Number, "＃セリフ位置の幅が指定されていません"},
                                                  {LineKind::Number, "＃セリフ位置の高さが指定されていません"}};
// Has the same shape as kChoiceFrameLines, yet stays a constant of its own because the text names
// the command. Sharing works where the texts suit all the rows, as with kTranslucencyLines.
constexpr ParameterLine kSpeechFrameLines[] = {{LineKind::Picture, nullptr, "", "＃セリフ枠のファイル名が違います"}};
// The two parts of a missing-line text read on as one sentence: the first says which command is
// meant, the second what it lacks. Here the variable comes before the largest number, and the
// variable must be declared as a numeric one.
constexpr ParameterLine kRandomLines[] = {{LineKind::NumericVariable, "＃ランダムで使用する",
                                           "「変数」が指定されていません", "該当する変数が宣言されていません"},
                                          {LineKind::Number, "＃ランダムで使用する", "「最大数」が指定されていません"}};
// The variable is listed as plain Text, so this entry states no rule about its declaration and has
// no text for a wrong name. The row adds vars::checkReDeal for the rest.
constexpr ParameterLine kReDealLines[] = {{LineKind::Text, "＃切り直しで使用する", "「変数」が指定されていません"}};
// Takes a place without a size, so two numbers where the speech position needs four.
constexpr ParameterLine kVariableDisplayPositionLines[] = {
    {LineKind::Number, "＃変数表示位置のＸが指定されていません"},
    {LineKind::Number, "＃変数表示位置のＹが指定されていません"}};
// Of kind Text, with a text for a missing line and none for a wrong one: a font name that does not
// exist is not reported through this entry.
constexpr ParameterLine kVariableDisplayFontLines[] = {{LineKind::Text, "＃変数表示フォントの指定がありません"}};
// A layer picture: the file, then X and Y when the command line says "位置".
constexpr ParameterLine kBackScreenPictureLines[] = {
    {LineKind::Picture, "＃絵裏画面のファイルが指定されていません", "", "＃絵裏画面のファイル名が違います"},
    {LineKind::Number, "＃絵裏画面のＸ位置が指定されていません"},
    {LineKind::Number, "＃絵裏画面のＹ位置が指定されていません"}};
// The file has separate texts for a missing line and for a wrong name, while the two numbers have
// a text for the missing case alone.
constexpr ParameterLine kBackScreenCharacterLines[] = {
    {LineKind::Picture, "＃人物裏画面のファイルが指定されていません", "", "＃人物裏画面のファイル名が違います"},
    {LineKind::Number, "＃人物裏画面のＸ位置が指定されていません"},
    {LineKind::Number, "＃人物裏画面のＹ位置が指定されていません"}};
// Keeps the order of the other back screen layers, file, X, Y, because rows 42 to 45 share one
// check function, script::checkPlacedPictureUnlessOff.
constexpr ParameterLine kBackScreenForegroundLines[] = {
    {LineKind::Picture, "＃前景裏画面のファイルが指定されていません", "", "＃前景裏画面のファイル名が違います"},
    {LineKind::Number, "＃前景裏画面のＸ位置が指定されていません"},
    {LineKind::Number, "＃前景裏画面のＹ位置が指定されていません"}};
// The last of the four back screen constants. They differ in nothing but the layer named in their
// texts, so a change of shape in one belongs in all four.
constexpr ParameterLine kBackScreenFrontLines[] = {
    {LineKind::Picture, "＃最前景裏画面のファイルが指定されていません", "", "＃最前景裏画面のファイル名が違います"},
    {LineKind::Number, "＃最前景裏画面のＸ位置が指定されていません"},
    {LineKind::Number, "＃最前景裏画面のＹ位置が指定されていません"}};
// With "位置" on the command line all three entries apply; without it the file line stands alone.
// Row 82 leaves that choice to script::checkPlacedPicture.
constexpr ParameterLine kCharacterLines[] = {
    {LineKind::Picture, "＃人物のファイルが指定されていません", "", "＃人物のファイル名が違います"},
    {LineKind::Number, "＃人物のＸ位置が指定されていません"},
    {LineKind::Number, "＃人物のＹ位置が指定されていません"}};
// Shares its shape and its check function with the character and the front layer, so the file must
// stay first and X before Y.
constexpr ParameterLine kForegroundLines[] = {
    {LineKind::Picture, "＃前景のファイルが指定されていません", "", "＃前景のファイル名が違います"},
    {LineKind::Number, "＃前景のＸ位置が指定されていません"},
    {LineKind::Number, "＃前景のＹ位置が指定されていません"}};
// These texts name the front layer; the back screen command of the same layer has its own set in
// kBackScreenFrontLines.
constexpr ParameterLine kFrontLines[] = {
    {LineKind::Picture, "＃最前景のファイルが指定されていません", "", "＃最前景のファイル名が違います"},
    {LineKind::Number, "＃最前景のＸ位置が指定されていません"},
    {LineKind::Number, "＃最前景のＹ位置が指定されていません"}};
// The plain background takes a file and no position, so row 81 needs no check function, unlike
// rows 82 to 84 for the layers that can be placed.
constexpr ParameterLine kBackgroundLines[] = {{LineKind::Picture, nullptr, "", "＃絵のファイル名が違います"}};
// An overlap: the picture, then X and Y when the command line says "位置".
constexpr ParameterLine kBackgroundOverlapLines[] = {{LineKind::Picture, nullptr, "", "＃絵のファイル名が違います"},
                                                     {LineKind::Number, "オーバーラップのＸ位置指定がありません"},
                                                     {LineKind::Number, "オーバーラップのＹ位置指定がありません"}};
// The file entry has nullptr where kCharacterLines has a text for a missing file. The position
// texts are the same in all four overlap constants, so a missing X is reported without naming the
// layer.
constexpr ParameterLine kCharacterOverlapLines[] = {{LineKind::Picture, nullptr, "", "＃人物のファイル名が違います"},
                                                    {LineKind::Number, "オーバーラップのＸ位置指定がありません"},
                                                    {LineKind::Number, "オーバーラップのＹ位置指定がありません"}};
// The file text is what tells this constant from the other overlaps; the rows use
// script::checkPlacedPicture just as the plain layer commands do.
constexpr ParameterLine kForegroundOverlapLines[] = {{LineKind::Picture, nullptr, "", "＃前景のファイル名が違います"},
                                                     {LineKind::Number, "オーバーラップのＸ位置指定がありません"},
                                                     {LineKind::Number, "オーバーラップのＹ位置指定がありません"}};
// Used by row 76 alone. The overlap of all layers, row 77, has no parameter lines here and relies
// on script::checkLayerLines.
constexpr ParameterLine kFrontOverlapLines[] = {{LineKind::Picture, nullptr, "", "＃最前景のファイル名が違います"},
                                                {LineKind::Number, "オーバーラップのＸ位置指定がありません"},
                                                {LineKind::Number, "オーバーラップのＹ位置指定がありません"}};
// Five numbers, of which the first, second and fourth have texts, for X, Y and height. The third
// and fifth entries are placeholders that must stay: without the third, the height text would move
// from the fourth line to the third.
constexpr ParameterLine kChoicePositionLines[] = {{LineKind::Number, "＃選択位置のＸが指定されていません"},
                                                  {LineKind::Number, "＃選択位置のＹが指定されていません"},
                                                  {LineKind::Number},
                                                  {LineKind::Number, "＃選択位置の高さが指定されていません"},
                                                  {LineKind::Number}};
// Paired in row 48 with script::checkUnlessOff, the same function that serves the speech frame in
// row 30.
constexpr ParameterLine kChoiceFrameLines[] = {{LineKind::Picture, nullptr, "", "＃選択枠のファイル名が違います"}};
// Has the same kind as kFontLines and kVariableDisplayFontLines, but its text tells the scenario
// writer which of the three font commands lacks its name.
constexpr ParameterLine kChoiceFontLines[] = {{LineKind::Text, "＃選択フォントの指定がありません"}};
// The first line may hold anything as far as its kind goes. The second must name an existing
// label, which the text ties to the question before overwriting.
constexpr ParameterLine kSaveLines[] = {{LineKind::Any},
                                        {LineKind::Label, nullptr, "", "上書き確認時のラベルが見つかりません"}};
// Mirrors kSaveLines, with another text for the label. Both rows go through save::checkSaveOrLoad,
// so the label must stay the second entry in both constants.
constexpr ParameterLine kLoadLines[] = {{LineKind::Any},
                                        {LineKind::Label, nullptr, "", "＃ロード確認時のラベルが見つかりません"}};
// Belongs to row 55, which has to come before row 57: a line with "＃音ループ" also begins with "＃音"
// and would otherwise play as a plain sound.
constexpr ParameterLine kSoundLoopLines[] = {{LineKind::Sound, nullptr, "", "音ループのファイルがありません"}};
// Differs from the loop's constant in the text alone, so a missing file is reported for the right
// command.
constexpr ParameterLine kSoundLines[] = {{LineKind::Sound, nullptr, "", "音のファイルがありません"}};
// A track number, then a label. The label has both a missing text and a not-found text, so a
// forgotten line and a misspelt name give different messages.
constexpr ParameterLine kCdLines[] = {
    {LineKind::Number, "＃ＣＤのトラックが指定されていません"},
    {LineKind::Label, "ＣＤ確認時のラベルが指定されていません", "", "ＣＤ確認時のラベルが見つかりません"}};
// Serves the full-width and the half-width spelling of row 60, which share their command and their
// check.
constexpr ParameterLine kMidiLines[] = {{LineKind::Midi, nullptr, "", "ＭＩＤＩファイルがありません"}};
// Serves three spellings of row 61: full-width, half-width, and full-width letters with a
// half-width digit.
constexpr ParameterLine kMp3Lines[] = {{LineKind::Mp3, nullptr, "", "ＭＰ３ファイルがありません"}};
// Shared by rows 62 to 64, for character, foreground and front, so its text names no layer. The
// number is a percentage.
constexpr ParameterLine kTranslucencyLines[] = {{LineKind::Number, "半透明の半透明率（％）がありません"}};
// Three frames, one picture per line. The text is the same for each, so the message itself does
// not say which of the three names is wrong.
constexpr ParameterLine kCharacterFramesLines[] = {
    {LineKind::Picture, nullptr, "", "＃人物アニメ準備のファイル名が違います"},
    {LineKind::Picture, nullptr, "", "＃人物アニメ準備のファイル名が違います"},
    {LineKind::Picture, nullptr, "", "＃人物アニメ準備のファイル名が違います"}};
// The foreground takes two frames where the character takes three; the number of entries sets how
// many picture lines are expected.
constexpr ParameterLine kForegroundFramesLines[] = {
    {LineKind::Picture, nullptr, "", "＃前景アニメ準備のファイル名が違います"},
    {LineKind::Picture, nullptr, "", "＃前景アニメ準備のファイル名が違います"}};
// Shared by sixteen rows: pictures and characters, still and animated, numbers one and two, each
// in two spellings. Their rows have no check function, so X and Y are listed without the "位置" rule
// of the layer commands. The text therefore speaks of a partial picture or animation in general.
constexpr ParameterLine kPartPictureLines[] = {
    {LineKind::Picture, "部分絵（又はアニメ）の", "ファイル名が指定されていません",
     "＃部分絵（又はアニメ）のファイル名が違います"},
    {LineKind::Number, "＃部分絵（又はアニメ）のＸ位置指定がありません"},
    {LineKind::Number, "＃部分絵（又はアニメ）のＹ位置指定がありません"}};
// Used by rows 78 to 80. The two numbers are distances to travel, not a place on the screen, and
// script::checkScroll looks at them together with the file.
constexpr ParameterLine kScrollLines[] = {{LineKind::Picture, nullptr, "", "スクロールのファイル名が違います"},
                                          {LineKind::Number, "スクロールの移動距離（Ｘ）が指定されていません"},
                                          {LineKind::Number, "スクロールの移動距離（Ｙ）が指定されていません"}};
// The scenario file comes first. The second line is of kind Any, so whether its content fits is
// left to script::checkSubScenario.
constexpr ParameterLine kSubScenarioLines[] = {{LineKind::Scenario, nullptr, "", "別シナリオのファイルがありません。"},
                                               {LineKind::Any}};
// Has no second line and its row no check function, unlike the sub-scenario command above, so the
// file's existence is the one rule stated here.
constexpr ParameterLine kRightClickScenarioLines[] = {
    {LineKind::Scenario, nullptr, "", "右クリックシナリオのファイルがありません"}};
// Row 94 sets a font by name, like the choice and variable display fonts, and its text leaves out
// any such part of the screen.
constexpr ParameterLine kFontLines[] = {{LineKind::Text, "＃フォントの指定がありません"}};
// Three numbers for the parts of the colour, in the order ＲＧＢ that the keyword itself gives. They
// have no texts, so a missing one has no message in this table.
constexpr ParameterLine kMaskColourLines[] = {{LineKind::Number}, {LineKind::Number}, {LineKind::Number}};
// The second text explains the unit, thousandths of a second: a value of 500 means half a second.
constexpr ParameterLine kAnimationSpeedLines[] = {
    {LineKind::Number, "＃アニメスピードの数字がありません", "１／１０００秒単位で指定できます。"}};
// The parameter is where the result goes, so it must name a declared numeric variable; a number
// written here does not fit the kind.
constexpr ParameterLine kMachineCheckLines[] = {
    {LineKind::NumericVariable, "スペックを代入する変数を指定してください", "", "該当する変数が宣言されていません"}};
// Picture, X, Y, as for a placed layer. Row 102 uses script::checkPlacedPictureUnlessOff, so this
// order has to agree with that of the back screen constants.
constexpr ParameterLine kClickMarkLines[] = {{LineKind::Picture, "＃クリックマークの", "ファイル名が指定されていません",
                                              "＃クリックマークのファイル名が違います"},
                                             {LineKind::Number, "＃クリックマークのＸ位置指定がありません"},
                                             {LineKind::Number, "＃クリックマークのＹ位置指定がありません"}};
// The middle number has no text, while the last one's speaks of the centre's Y. Both spellings of
// row 107 share this constant, although its texts use the first spelling.
constexpr ParameterLine kPseudoCursorLines[] = {
    {LineKind::Picture, "＃疑似カーソルの", "ファイル名が指定されていません", "＃疑似カーソルのファイル名が違います"},
    {LineKind::Number},
    {LineKind::Number, "＃疑似カーソルの中心Ｙ指定がありません"}};
// One movie file; anything beyond its name is the business of script::checkMovie in row 108.
constexpr ParameterLine kMovieLines[] = {{LineKind::Movie, nullptr, "", "ムービーのファイル名が違います"}};

// The rows before the numbered ones: the four that work even inside an
// open block, tested first in this order, and the comments.
constexpr int kRowsBeforeNumbered = 6;

// The number in front belongs to the command, not to the place: spellings of one command share it,
// so 61 appears three times. Order decides between overlapping rows. "＃1文字" in row 93 must come
// before "＃1" in row 95, or the typewriter command would be taken for a marker. Row 6 matches "＝"
// anywhere in the line, so a line that contains it and passed rows 0 to 5 becomes an assignment
// before rows 7 to 109 are tried. A new keyword needs its place chosen against both rules.
constexpr KeywordRow kKeywordRows[] = {
    {0, "＃クリック待ち", kBegins, text::clickWaitCommand, {}, nullptr, true},
    {0, "＃文字変数代入", kBegins, script::stringAssignmentCommand, kStringAssignmentLines, vars::checkStringAssignment,
     true},
    {0, "＃文字入力", kBegins, vars::textInputCommand, kTextInputLines, nullptr, true},
    {0, "＃文字", kBegins, text::textStyleCommand, {}, nullptr, true},
    {0, "//", kBegins, script::commentCommand},
    {0, "／／", kBegins, script::commentCommand},
    {1, "＃分岐範囲", kBegins, script::branchByRangeCommand, kRangeBranchLines, script::checkRangeBranch},
    {2, "＃分岐最大", kBegins, script::branchOnLargestCommand, {}, script::checkLargestBranch},
    {3, "＃分岐文字", kBegins, script::branchOnTextCommand, kTextBranchLines, script::checkTextBranch},
    {4, "＃ラベル", kBegins, script::labelCommand, kAnyLine},
    {5, "＃ＧＯ", kBegins, script::goCommand, kGoLines},
    {5, "＃GO", kBegins, script::goCommand, kGoLines},
    {6, "＝", MatchKind::ContainsText, script::assignmentCommand, {}, vars::checkAssignment},
    {7, "＃時間待ち", kBegins, script::timedWaitCommand, kTimedWaitLines},
    {8, "＃絵のパス", kBegins, assets::picturePathCommand, kPictureFolderLines},
    {9, "＃音のパス", kBegins, assets::soundPathCommand, kSoundFolderLines},
    {10, "＃シナリオのパス", kBegins, assets::scenarioPathCommand, kScenarioFolderLines},
    {11, "＃絵オフ", kBegins, graphics::backgroundOffCommand},
    {12, "＃人物オフ", kBegins, graphics::characterOffCommand},
    {13, "＃人物アニメオフ", kBegins, graphics::characterAnimationOffCommand},
    {14, "＃前景オフ", kBegins, graphics::foregroundOffCommand},
    {15, "＃前景アニメオフ", kBegins, graphics::foregroundAnimationOffCommand},
    {16, "＃部分絵１オフ", kBegins, graphics::partPicture1OffCommand},
    {16, "＃部分絵1オフ", kBegins, graphics::partPicture1OffCommand},
    {17, "＃部分アニメ絵１オフ", kBegins, graphics::partPicture1AnimationOffCommand},
    {17, "＃部分アニメ絵1オフ", kBegins, graphics::partPicture1AnimationOffCommand},
    {18, "＃部分絵２オフ", kBegins, graphics::partPicture2OffCommand},
    {18, "＃部分絵2オフ", kBegins, graphics::partPicture2OffCommand},
    {19, "＃部分アニメ絵２オフ", kBegins, graphics::partPicture2AnimationOffCommand},
    {19, "＃部分アニメ絵2オフ", kBegins, graphics::partPicture2AnimationOffCommand},
    {20, "＃部分人物１オフ", kBegins, graphics::partCharacter1OffCommand},
    {20, "＃部分人物1オフ", kBegins, graphics::partCharacter1OffCommand},
    {21, "＃部分アニメ人物１オフ", kBegins, graphics::partCharacter1AnimationOffCommand},
    {21, "＃部分アニメ人物1オフ", kBegins, graphics::partCharacter1AnimationOffCommand},
    {22, "＃部分人物２オフ", kBegins, graphics::partCharacter2OffCommand},
    {22, "＃部分人物2オフ", kBegins, graphics::partCharacter2OffCommand},
    {23, "＃部分アニメ人物２オフ", kBegins, graphics::partCharacter2AnimationOffCommand},
    {23, "＃部分アニメ人物2オフ", kBegins, graphics::partCharacter2AnimationOffCommand},
    {24, "＃最前景オフ", kBegins, graphics::frontOffCommand},
    {25, "＃文章オフ", kBegins, graphics::frontOffCommand},
    {26, "＃変数表示オフ", kBegins, text::variableDisplayOffCommand},
    {27, "＃セリフオフ", kBegins, text::speechOffCommand},
    {28, "＃セリフ半透明", kBegins, text::speechTranslucentCommand},
    {29, "＃セリフ位置", kBegins, text::speechPositionCommand, kSpeechPositionLines},
    {30, "＃セリフ枠", kBegins, text::speechFrameCommand, kSpeechFrameLines, script::checkUnlessOff},
    {31, "＃セリフ", kBegins, text::speechCommand, {}, script::checkTextBlockOpening},
    {32, "＃文章半透明オン", kBegins, text::narrationDimOnCommand},
    {33, "＃文章半透明オフ", kBegins, text::narrationDimOffCommand},
    {34, "＃文章", kBegins, text::narrationCommand, {}, script::checkTextBlockOpening},
    {35, "＃変数宣言文字", kBegins, vars::stringDeclarationCommand, {}, vars::checkStringDeclaration},
    {36, "＃変数宣言", kBegins, vars::numericDeclarationCommand, {}, vars::checkNumericDeclaration},
    {37, "＃ランダム", kBegins, script::randomNumberCommand, kRandomLines},
    {38, "＃変数表示位置", kBegins, text::variableDisplayPositionCommand, kVariableDisplayPositionLines},
    {39, "＃変数表示フォント", kBegins, text::variableDisplayFontCommand, kVariableDisplayFontLines},
    {40, "＃変数表示", kBegins, text::variableDisplayCommand, {}, script::checkVariableDisplay},
    {41, "＃切り直し", kBegins, script::reshuffleCommand, kReDealLines, vars::checkReDeal},
    {42, "＃絵裏画面", kBegins, graphics::backScreenPictureCommand, kBackScreenPictureLines,
     script::checkPlacedPictureUnlessOff},
    {43, "＃人物裏画面", kBegins, graphics::backScreenCharacterCommand, kBackScreenCharacterLines,
     script::checkPlacedPictureUnlessOff},
    {44, "＃前景裏画面", kBegins, graphics::backScreenForegroundCommand, kBackScreenForegroundLines,
     script::checkPlacedPictureUnlessOff},
    {45, "＃最前景裏画面", kBegins, graphics::backScreenFrontCommand, kBackScreenFrontLines,
     script::checkPlacedPictureUnlessOff},
    {46, "＃選択裏画面", kBegins, script::backScreenChoiceCommand, {}, script::checkBackScreenChoice},
    {47, "＃選択位置", kBegins, script::choicePositionCommand, kChoicePositionLines, script::checkChoicePosition},
    {48, "＃選択枠", kBegins, script::choiceFrameCommand, kChoiceFrameLines, script::checkUnlessOff},
    {49, "＃選択フォント", kBegins, script::choiceFontCommand, kChoiceFontLines},
    {50, "＃選択反転色", kBegins, script::choiceHighlightColourCommand},
    {51, "＃選択", kBegins, script::choiceCommand, {}, script::checkChoice},
    {52, "＃セーブ", kBegins, save::saveCommand, kSaveLines, save::checkSaveOrLoad},
    {53, "＃ロード", kBegins, save::loadCommand, kLoadLines, save::checkSaveOrLoad},
    {54, "＃音設定", kBegins, sound::soundSettingsCommand},
    {55, "＃音ループ", kBegins, sound::soundLoopCommand, kSoundLoopLines},
    {56, "＃音止め", kBegins, sound::soundStopCommand},
    {57, "＃音", kBegins, sound::soundCommand, kSoundLines},
    {58, "＃ＣＤ止め", kBegins, sound::cdStopCommand},
    {58, "＃CD止め", kBegins, sound::cdStopCommand},
    {59, "＃ＣＤ", kBegins, sound::cdCommand, kCdLines, sound::checkCd},
    {59, "＃CD", kBegins, sound::cdCommand, kCdLines, sound::checkCd},
    {60, "＃ＭＩＤＩ", kBegins, sound::midiCommand, kMidiLines, sound::checkMusic},
    {60, "＃MIDI", kBegins, sound::midiCommand, kMidiLines, sound::checkMusic},
    {61, "＃ＭＰ３", kBegins, sound::mp3Command, kMp3Lines, sound::checkMusic},
    {61, "＃MP3", kBegins, sound::mp3Command, kMp3Lines, sound::checkMusic},
    {61, "＃ＭＰ3", kBegins, sound::mp3Command, kMp3Lines, sound::checkMusic},
    {62, "＃人物半透明", kBegins, graphics::characterTranslucencyCommand, kTranslucencyLines, script::checkUnlessOff},
    {63, "＃前景半透明", kBegins, graphics::foregroundTranslucencyCommand, kTranslucencyLines, script::checkUnlessOff},
    {64, "＃最前景半透明", kBegins, graphics::frontTranslucencyCommand, kTranslucencyLines, script::checkUnlessOff},
    {65, "＃人物アニメ準備", kBegins, graphics::prepareCharacterAnimationCommand, kCharacterFramesLines},
    {66, "＃人物アニメオン", kBegins, graphics::characterAnimationOnCommand},
    {67, "＃前景アニメ準備", kBegins, graphics::prepareForegroundAnimationCommand, kForegroundFramesLines},
    {68, "＃前景アニメオン", kBegins, graphics::foregroundAnimationOnCommand},
    {69, "＃部分アニメ絵１", kBegins, graphics::partPicture1AnimationCommand, kPartPictureLines},
    {69, "＃部分アニメ絵1", kBegins, graphics::partPicture1AnimationCommand, kPartPictureLines},
    {70, "＃部分アニメ絵２", kBegins, graphics::partPicture2AnimationCommand, kPartPictureLines},
    {70, "＃部分アニメ絵2", kBegins, graphics::partPicture2AnimationCommand, kPartPictureLines},
    {71, "＃部分アニメ人物１", kBegins, graphics::partCharacter1AnimationCommand, kPartPictureLines},
    {71, "＃部分アニメ人物1", kBegins, graphics::partCharacter1AnimationCommand, kPartPictureLines},
    {72, "＃部分アニメ人物２", kBegins, graphics::partCharacter2AnimationCommand, kPartPictureLines},
    {72, "＃部分アニメ人物2", kBegins, graphics::partCharacter2AnimationCommand, kPartPictureLines},
    {73, "＃絵オーバーラップ", kBegins, graphics::backgroundOverlapCommand, kBackgroundOverlapLines,
     script::checkPlacedPicture},
    {74, "＃人物オーバーラップ", kBegins, graphics::characterOverlapCommand, kCharacterOverlapLines,
     script::checkPlacedPicture},
    {75, "＃前景オーバーラップ", kBegins, graphics::foregroundOverlapCommand, kForegroundOverlapLines,
     script::checkPlacedPicture},
    {76, "＃最前景オーバーラップ", kBegins, graphics::frontOverlapCommand, kFrontOverlapLines,
     script::checkPlacedPicture},
    {77, "＃全オーバーラップ", kBegins, graphics::overlapAllCommand, {}, script::checkLayerLines},
    {78, "＃絵スクロール", kBegins, graphics::backgroundScrollCommand, kScrollLines, script::checkScroll},
    {79, "＃人物スクロール", kBegins, graphics::characterScrollCommand, kScrollLines, script::checkScroll},
    {80, "＃前景スクロール", kBegins, graphics::foregroundScrollCommand, kScrollLines, script::checkScroll},
    {81, "＃絵", kBegins, graphics::backgroundCommand, kBackgroundLines},
    {82, "＃人物", kBegins, graphics::characterCommand, kCharacterLines, script::checkPlacedPicture},
    {83, "＃前景", kBegins, graphics::foregroundCommand, kForegroundLines, script::checkPlacedPicture},
    {84, "＃最前景", kBegins, graphics::frontCommand, kFrontLines, script::checkPlacedPicture},
    {85, "＃部分絵１", kBegins, graphics::partPicture1Command, kPartPictureLines},
    {85, "＃部分絵1", kBegins, graphics::partPicture1Command, kPartPictureLines},
    {86, "＃部分絵２", kBegins, graphics::partPicture2Command, kPartPictureLines},
    {86, "＃部分絵2", kBegins, graphics::partPicture2Command, kPartPictureLines},
    {87, "＃部分人物１", kBegins, graphics::partCharacter1Command, kPartPictureLines},
    {87, "＃部分人物1", kBegins, graphics::partCharacter1Command, kPartPictureLines},
    {88, "＃部分人物２", kBegins, graphics::partCharacter2Command, kPartPictureLines},
    {88, "＃部分人物2", kBegins, graphics::partCharacter2Command, kPartPictureLines},
    {89, "＃フェードアウト", kBegins, graphics::fadeOutCommand},
    {90, "＃フェードイン", kBegins, graphics::fadeInCommand},
    {91, "＃別シナリオ", kBegins, script::subScenarioCommand, kSubScenarioLines, script::checkSubScenario},
    {92, "＃右クリックシナリオ", kBegins, script::rightClickScenarioCommand, kRightClickScenarioLines},
    {93, "＃一文字", kBegins, text::typewriterCommand},
    {93, "＃１文字", kBegins, text::typewriterCommand},
    {93, "＃1文字", kBegins, text::typewriterCommand},
    {94, "＃フォント", kBegins, text::fontCommand, kFontLines},
    {95, "＃0", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃1", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃2", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃3", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃4", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃5", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃6", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃7", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃8", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {95, "＃9", kBegins, script::markerInSequenceCommand, {}, script::checkMarkerInSequence},
    {96, "＃＃＃＃", kBegins, script::blockEndInSequenceCommand},
    {97, "＃半透明", kBegins, graphics::windowBacksTranslucentCommand},
    {98, "＃終了", kBegins, script::endGameCommand},
    {99, "＃マスクＲＧＢ", kBegins, graphics::maskColourCommand, kMaskColourLines},
    {100, "＃アニメスピード", kBegins, graphics::animationSpeedCommand, kAnimationSpeedLines},
    {101, "＃マシンチェック", kBegins, vars::machineCheckCommand, kMachineCheckLines},
    {102, "＃クリックマーク", kBegins, graphics::clickMarkCommand, kClickMarkLines,
     script::checkPlacedPictureUnlessOff},
    {103, "＃ワイプ", kBegins, graphics::wipeCommand, {}, script::checkWipe},
    {104, "＃クリック位置", kBegins, script::clickPositionCommand},
    {105, "＃スキップ", kBegins, script::skipCommand},
    {106, "＃エラー", kBegins, script::errorReportsCommand},
    {107, "＃疑似カーソル", kBegins, graphics::pseudoCursorCommand, kPseudoCursorLines, script::checkPseudoCursor},
    {107, "＃擬似カーソル", kBegins, graphics::pseudoCursorCommand, kPseudoCursorLines, script::checkPseudoCursor},
    {108, "＃ムービー", kBegins, graphics::movieCommand, kMovieLines, script::checkMovie},
    {109, "＃ヌエテスト", kBegins, script::testCommand},
};

// Stops the build when the head and its constant disagree. With a seventh row numbered 0, index 6
// would hold 0 instead of 1; with one row fewer, index 5 would hold 1. A change of order within
// the head passes unnoticed.
static_assert(kKeywordRows[kRowsBeforeNumbered - 1].row == 0 && kKeywordRows[kRowsBeforeNumbered].row == 1);

}  // namespace

// The span points into the constant array above, so it stays valid for the whole run and callers
// neither copy nor free it.
std::span<const script::KeywordRow> dispatchTable() { return kKeywordRows; }

// Begins at "＃分岐範囲", leaving out the comments and the four commands allowed inside an open block.
// An index here is not a row number: index 4 and index 5 both hold row 5, so index 6 holds row 6
// and later repeats shift the two further apart. Look at the row field instead of counting.
std::span<const script::KeywordRow> keywordTable() { return dispatchTable().subspan(kRowsBeforeNumbered); }
