// Settings that must be known before the window exists.
#pragma once

#include "core/cp932.h"
#include "core/text_slot.h"

namespace session {

inline constexpr const char* kBuiltInWindowTitle = "簡単ゲーム作成アプリケーション 「モノガタリ丸」（Ver 01.71）";

enum class WindowMode { FullScreen = 0, Windowed = 1, Ask = 2 };

// Which pages skip mode passes: only those read before (the default), or all.
enum class SkipScope { ReadOnly, All };

struct GameSettings {
  GameSettings() { windowTitle.assign(core::sjis(kBuiltInWindowTitle)); }

  WindowMode windowMode = WindowMode::FullScreen;
  // Shift_JIS; caption of the window and of every message box.
  core::TextSlot<256> windowTitle;
  bool directXNoticeOff = false;
  bool askMp3Playback = false;
  bool packedSave = false;
  bool noChannelNotice = false;
  // The player's, not the game's: --skip for now.
  SkipScope skipScope = SkipScope::ReadOnly;
};

}  // namespace session
