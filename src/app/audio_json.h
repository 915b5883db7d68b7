// The headless audio capture in the state dump: what sounded, when, how loud.
#pragma once

#include "core/json_writer.h"
#include "platform/headless/audio_capture.h"

namespace app {

// Writes the "audio" member of the state object.
void writeAudioCapture(core::JsonWriter& json, const platform::AudioCapture& capture, bool open);

}  // namespace app
