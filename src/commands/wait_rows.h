// The waits that hold the scenario, one row each: the test that its owner
// holds it and what a press of Enter or the left button does to it. The
// dispatcher's gate, the input routing, the reading aids and the state dump
// walk these rows. They name the owners' press functions, which are the
// commands', so they stand on the commands floor.
#pragma once

#include <span>

class Engine;

// Enter, or the left button at x, y.
struct WaitPress {
  bool leftButton = false;
  int x = 0;
  int y = 0;
};

struct WaitRow {
  // As state dumps name the wait.
  const char* name = nullptr;
  bool (*holds)(const Engine&) = nullptr;
  // While it holds, the tick composes frames instead of running lines.
  bool gatesDispatcher = false;
  // Whether the page on screen is whole while it holds (the reading aids take
  // it as shown); null: never, as while a transition or typing runs.
  bool (*showsPage)(const Engine&) = nullptr;
  // Whether the plain click, the press no wait takes, is what the scenario
  // waits for (the reading aids may give it for the player); null: never.
  bool (*awaitsPlainClick)(const Engine&) = nullptr;
  // The held waits with a press order take a press first to last (1 first,
  // no gaps); 0: a press passes this wait by.
  int pressOrder = 0;
  // The owner's answer to the press; false hands it on to the next wait
  // and at last to the plain click.
  bool (*takePress)(Engine&, const WaitPress&) = nullptr;
};

// In the order of state dumps.
std::span<const WaitRow> waitRows();

// A wait that gates the dispatcher holds.
bool scenarioHeld(const Engine& engine);
