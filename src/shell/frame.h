// The whole frame in its fixed order: the picture layers, then what each
// subsystem draws over them, then the presentation.
#pragma once

class Engine;

namespace shell {

enum class Present { No, Yes };

// Rebuilds the whole 640x480 frame in the back surface; with Present::Yes it
// is shown. Does nothing while the error screen is up.
void composeFrame(Engine& engine, Present present);

// The frame of a held pass: composed only when something may have changed
// since the last one, presented only when it differs from the frame on screen.
void composeHeldFrame(Engine& engine);

// The measure of "＃マシンチェック": six times the scratch surface cleared and
// the whole frame composed and shown; the first is not counted, the result
// is the average of the other five in milliseconds of the platform clock.
int averageFrameMilliseconds(Engine& engine);

}  // namespace shell
