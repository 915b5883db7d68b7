// The lines of an open speech or narration block: page logic, drawing of
// single lines and append chains, the typewriter, and the end of the block.
#pragma once

class Engine;

namespace text {

// A non-empty line while a speech block (not paused) or a narration block
// is open: drawn as one display line, or an append chain.
void textLine(Engine& engine);

// The empty line that ends a block: the open windows close, the click mark
// is placed, and unless the block said "待ちオフ" the game waits for a click.
void closeTextBlocks(Engine& engine);

// Whether line `index` (with its append chain) fits on the current speech page.
bool lineFits(const Engine& engine, int index);

// One more character of typed text; the animation clock calls it while
// typing is active and not paused.
void typewriterStep(Engine& engine);

}  // namespace text
