// The keyword table of the command language, in the order of testing. A
// keyword that another begins with stands after it, so the longer one wins.
#include "keyword_table.h"

#include <array>

#include "assets/path_commands.h"
#include "graphics/layer_commands.h"
#include "save/save_commands.h"
#include "script/dispatcher.h"
#include "script/dispatcher_commands.h"
#include "script/label_commands.h"
#include "script/sub_scenario.h"
#include "script/timed_wait.h"
#include "shell/shutdown.h"
#include "sound/mp3_music.h"
#include "sound/sound_commands.h"
#include "text/text_commands.h"
#include "text/variable_display_commands.h"
#include "vars/variable_commands.h"

namespace {

using script::CommandHandler;
using script::KeywordRow;
using script::MatchKind;

constexpr MatchKind kBegins = MatchKind::BeginsWith;
constexpr CommandHandler kLater = script::notYetAvailableCommand;

constexpr KeywordRow kKeywordRows[] = {
    {1, "＃分岐範囲", kBegins, kLater},
    {2, "＃分岐最大", kBegins, kLater},
    {3, "＃分岐文字", kBegins, kLater},
    {4, "＃ラベル", kBegins, script::labelCommand},
    {5, "＃ＧＯ", kBegins, script::goCommand},
    {5, "＃GO", kBegins, script::goCommand},
    {6, "＝", MatchKind::ContainsText, script::assignmentCommand},
    {7, "＃時間待ち", kBegins, script::timedWaitCommand},
    {8, "＃絵のパス", kBegins, assets::picturePathCommand},
    {9, "＃音のパス", kBegins, assets::soundPathCommand},
    {10, "＃シナリオのパス", kBegins, assets::scenarioPathCommand},
    {11, "＃絵オフ", kBegins, graphics::backgroundOffCommand},
    {12, "＃人物オフ", kBegins, graphics::characterOffCommand},
    {13, "＃人物アニメオフ", kBegins, kLater},
    {14, "＃前景オフ", kBegins, graphics::foregroundOffCommand},
    {15, "＃前景アニメオフ", kBegins, kLater},
    {16, "＃部分絵１オフ", kBegins, graphics::partPicture1OffCommand},
    {16, "＃部分絵1オフ", kBegins, graphics::partPicture1OffCommand},
    {17, "＃部分アニメ絵１オフ", kBegins, kLater},
    {17, "＃部分アニメ絵1オフ", kBegins, kLater},
    {18, "＃部分絵２オフ", kBegins, graphics::partPicture2OffCommand},
    {18, "＃部分絵2オフ", kBegins, graphics::partPicture2OffCommand},
    {19, "＃部分アニメ絵２オフ", kBegins, kLater},
    {19, "＃部分アニメ絵2オフ", kBegins, kLater},
    {20, "＃部分人物１オフ", kBegins, graphics::partCharacter1OffCommand},
    {20, "＃部分人物1オフ", kBegins, graphics::partCharacter1OffCommand},
    {21, "＃部分アニメ人物１オフ", kBegins, kLater},
    {21, "＃部分アニメ人物1オフ", kBegins, kLater},
    {22, "＃部分人物２オフ", kBegins, graphics::partCharacter2OffCommand},
    {22, "＃部分人物2オフ", kBegins, graphics::partCharacter2OffCommand},
    {23, "＃部分アニメ人物２オフ", kBegins, kLater},
    {23, "＃部分アニメ人物2オフ", kBegins, kLater},
    {24, "＃最前景オフ", kBegins, graphics::frontOffCommand},
    {25, "＃文章オフ", kBegins, graphics::frontOffCommand},
    {26, "＃変数表示オフ", kBegins, text::variableDisplayOffCommand},
    {27, "＃セリフオフ", kBegins, text::speechOffCommand},
    {28, "＃セリフ半透明", kBegins, text::speechTranslucentCommand},
    {29, "＃セリフ位置", kBegins, text::speechPositionCommand},
    {30, "＃セリフ枠", kBegins, text::speechFrameCommand},
    {31, "＃セリフ", kBegins, text::speechCommand},
    {32, "＃文章半透明オン", kBegins, text::narrationDimOnCommand},
    {33, "＃文章半透明オフ", kBegins, text::narrationDimOffCommand},
    {34, "＃文章", kBegins, text::narrationCommand},
    {35, "＃変数宣言文字", kBegins, vars::stringDeclarationCommand},
    {36, "＃変数宣言", kBegins, vars::numericDeclarationCommand},
    {37, "＃ランダム", kBegins, script::randomNumberCommand},
    {38, "＃変数表示位置", kBegins, text::variableDisplayPositionCommand},
    {39, "＃変数表示フォント", kBegins, text::variableDisplayFontCommand},
    {40, "＃変数表示", kBegins, text::variableDisplayCommand},
    {41, "＃切り直し", kBegins, script::reshuffleCommand},
    {42, "＃絵裏画面", kBegins, graphics::backScreenPictureCommand},
    {43, "＃人物裏画面", kBegins, graphics::backScreenCharacterCommand},
    {44, "＃前景裏画面", kBegins, graphics::backScreenForegroundCommand},
    {45, "＃最前景裏画面", kBegins, graphics::backScreenFrontCommand},
    {46, "＃選択裏画面", kBegins, kLater},
    {47, "＃選択位置", kBegins, kLater},
    {48, "＃選択枠", kBegins, kLater},
    {49, "＃選択フォント", kBegins, kLater},
    {50, "＃選択反転色", kBegins, kLater},
    {51, "＃選択", kBegins, kLater},
    {52, "＃セーブ", kBegins, save::saveCommand},
    {53, "＃ロード", kBegins, save::loadCommand},
    {54, "＃音設定", kBegins, sound::soundSettingsCommand},
    {55, "＃音ループ", kBegins, sound::soundLoopCommand},
    {56, "＃音止め", kBegins, sound::soundStopCommand},
    {57, "＃音", kBegins, sound::soundCommand},
    {58, "＃ＣＤ止め", kBegins, sound::cdStopCommand},
    {58, "＃CD止め", kBegins, sound::cdStopCommand},
    {59, "＃ＣＤ", kBegins, sound::cdCommand},
    {59, "＃CD", kBegins, sound::cdCommand},
    {60, "＃ＭＩＤＩ", kBegins, sound::midiCommand},
    {60, "＃MIDI", kBegins, sound::midiCommand},
    {61, "＃ＭＰ３", kBegins, sound::mp3Command},
    {61, "＃MP3", kBegins, sound::mp3Command},
    {61, "＃ＭＰ3", kBegins, sound::mp3Command},
    {62, "＃人物半透明", kBegins, graphics::characterTranslucencyCommand},
    {63, "＃前景半透明", kBegins, graphics::foregroundTranslucencyCommand},
    {64, "＃最前景半透明", kBegins, graphics::frontTranslucencyCommand},
    {65, "＃人物アニメ準備", kBegins, kLater},
    {66, "＃人物アニメオン", kBegins, kLater},
    {67, "＃前景アニメ準備", kBegins, kLater},
    {68, "＃前景アニメオン", kBegins, kLater},
    {69, "＃部分アニメ絵１", kBegins, kLater},
    {69, "＃部分アニメ絵1", kBegins, kLater},
    {70, "＃部分アニメ絵２", kBegins, kLater},
    {70, "＃部分アニメ絵2", kBegins, kLater},
    {71, "＃部分アニメ人物１", kBegins, kLater},
    {71, "＃部分アニメ人物1", kBegins, kLater},
    {72, "＃部分アニメ人物２", kBegins, kLater},
    {72, "＃部分アニメ人物2", kBegins, kLater},
    {73, "＃絵オーバーラップ", kBegins, kLater},
    {74, "＃人物オーバーラップ", kBegins, kLater},
    {75, "＃前景オーバーラップ", kBegins, kLater},
    {76, "＃最前景オーバーラップ", kBegins, kLater},
    {77, "＃全オーバーラップ", kBegins, kLater},
    {78, "＃絵スクロール", kBegins, kLater},
    {79, "＃人物スクロール", kBegins, kLater},
    {80, "＃前景スクロール", kBegins, kLater},
    {81, "＃絵", kBegins, graphics::backgroundCommand},
    {82, "＃人物", kBegins, graphics::characterCommand},
    {83, "＃前景", kBegins, graphics::foregroundCommand},
    {84, "＃最前景", kBegins, graphics::frontCommand},
    {85, "＃部分絵１", kBegins, graphics::partPicture1Command},
    {85, "＃部分絵1", kBegins, graphics::partPicture1Command},
    {86, "＃部分絵２", kBegins, graphics::partPicture2Command},
    {86, "＃部分絵2", kBegins, graphics::partPicture2Command},
    {87, "＃部分人物１", kBegins, graphics::partCharacter1Command},
    {87, "＃部分人物1", kBegins, graphics::partCharacter1Command},
    {88, "＃部分人物２", kBegins, graphics::partCharacter2Command},
    {88, "＃部分人物2", kBegins, graphics::partCharacter2Command},
    {89, "＃フェードアウト", kBegins, kLater},
    {90, "＃フェードイン", kBegins, kLater},
    {91, "＃別シナリオ", kBegins, script::subScenarioCommand},
    {92, "＃右クリックシナリオ", kBegins, script::rightClickScenarioCommand},
    {93, "＃一文字", kBegins, text::typewriterCommand},
    {93, "＃１文字", kBegins, text::typewriterCommand},
    {93, "＃1文字", kBegins, text::typewriterCommand},
    {94, "＃フォント", kBegins, text::fontCommand},
    {95, "＃0", kBegins, kLater},
    {95, "＃1", kBegins, kLater},
    {95, "＃2", kBegins, kLater},
    {95, "＃3", kBegins, kLater},
    {95, "＃4", kBegins, kLater},
    {95, "＃5", kBegins, kLater},
    {95, "＃6", kBegins, kLater},
    {95, "＃7", kBegins, kLater},
    {95, "＃8", kBegins, kLater},
    {95, "＃9", kBegins, kLater},
    {96, "＃＃＃＃", kBegins, script::blockEndInSequenceCommand},
    {97, "＃半透明", kBegins, graphics::windowBacksTranslucentCommand},
    {98, "＃終了", kBegins, shell::shutDownGame},
    {99, "＃マスクＲＧＢ", kBegins, graphics::maskColourCommand},
    {100, "＃アニメスピード", kBegins, kLater},
    {101, "＃マシンチェック", kBegins, vars::machineCheckCommand},
    {102, "＃クリックマーク", kBegins, kLater},
    {103, "＃ワイプ", kBegins, kLater},
    {104, "＃クリック位置", kBegins, script::clickPositionCommand},
    {105, "＃スキップ", kBegins, script::skipCommand},
    {106, "＃エラー", kBegins, script::errorReportsCommand},
    {107, "＃疑似カーソル", kBegins, kLater},
    {107, "＃擬似カーソル", kBegins, kLater},
    {108, "＃ムービー", kBegins, kLater},
    {109, "＃ヌエテスト", kBegins, script::testCommand},
};

}  // namespace

std::span<const script::KeywordRow> keywordTable() { return kKeywordRows; }
