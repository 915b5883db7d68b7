// The lines of an open speech or narration block: page logic, drawing of
// single lines and append chains, and the typewriter.
#pragma once

class Engine;

namespace text {

// A non-empty line while a speech block (not paused) or a narration block
// is open: drawn as one display line, or an append chain.
void textLine(Engine& engine);

// Whether the line `offset` lines after the current one (with its append
// chain) fits on the current speech page.
bool lineFits(const Engine& engine, int offset);

// One more character of typed text; the animation clock calls it while
// typing is active and not paused.
void typewriterStep(Engine& engine);

}  // namespace text
