// The notice screens, drawn straight into the back surface.
#include "commands/sound/sound_notices.h"

#include <array>

#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "core/cp932.h"

namespace sound {
namespace {

using NoticeLines = std::array<const char*, 12>;

// Paints one of two fixed messages over the whole screen, presents it, beeps and begins the wait
// for dismissal. The texts are UTF-8 and are converted to Shift_JIS as they are drawn; the two
// public functions differ only in the table they pass to showNotice. If the display is not open,
// the drawing is skipped but the beep and the wait still take place.
constexpr NoticeLines kMp3Requirement = {
    "このゲームはＭＰ３を使用しています。",
    "ＭＰ３を鳴らすためにはＩＥ５．０以上のバージョンを",
    "インストールする必要があります。",
    "ＩＥ５．０以上のバージョンは",
    "マイクロソフト社のダウンロード・サイト",
    "https://www.microsoft.com/ja-jp/download/",
    "でダウンロードできますので、",
    "ダウンロード後に、ＩＥ５．０以上を",
    "インストールしてからゲームを再開してください。",
    "Ｅｓｃキーを押すとゲームは終了します。",
    "クリックするとゲームを再開します。",
    "（ただしこの場合はＭＰ３は鳴りません、ご了承ください）",
};

constexpr NoticeLines kSingleChannel = {
    "●注意",
    "",
    "このマシンはＷａｖを鳴らすための",
    "チャンネルが一つしかありません。",
    "",
    "このゲームはＭＰ３を使用しますが、",
    "Ｗａｖチャンネルが一つのため",
    "音（Ｗａｖ）とＭＰ３が同時に鳴らない可能性があります。",
    "",
    "Ｅｓｃキーを押すとゲームは終了します。",
    "クリックするとゲームを再開します。",
    "",
};

void showNotice(Engine& engine, const NoticeLines& lines) {
  graphics::DisplayContext& display = engine.display;
  if (display.open) {
    graphics::fillRect(display.backSurface, 0, 0, graphics::kScreenWidth, graphics::kScreenHeight, 255, 0, 0);
    // Smaller than the fill before it, which stays visible as a border around this panel.
    graphics::fillRect(display.backSurface, 40, 40, 560, 400, 255, 255, 255);
    const text::DrawStyle style{.colour = {0, 0, 0}, .opaqueBackground = true, .background = {255, 255, 255}};
    int y = 60;
    for (const char* line : lines) {
      // An empty entry draws nothing but still moves y, which makes the blank rows. The twelve
      // rows start at 60, 90 and so on to 60 + 11 * 30 = 390.
      if (*line != '\0') engine.defaultText.drawText(display.backSurface, 100, y, core::sjis(line), style);
      y += 30;
    }
    graphics::presentFrame(engine);
  }
  engine.platform.beep();
  script::holdForDismissal(engine.wait);
}

}  // namespace

void showMp3RequirementNotice(Engine& engine) { showNotice(engine, kMp3Requirement); }

void showSingleChannelNotice(Engine& engine) { showNotice(engine, kSingleChannel); }

}  // namespace sound
