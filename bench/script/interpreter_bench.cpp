// The interpreter through the real tick and dispatcher of a headless game:
// lines per second on assignments and on a scenario full of jumps, and the
// cost of one "＃GO" in files of 10, 1000 and 4500 lines as a ratio to the
// 10-line file. Beside them, the expression evaluator against the reference
// evaluator of the tests (the former one, with the C library's "%f").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/cp932.h"
#include "ratio_reporter.h"
#include "support/reference_expression.h"
#include "vars/declarations.h"
#include "vars/expression.h"

namespace {

constexpr long long kPassesPerRound = 10'000;

// A started plain-mode game whose start scenario is `lines` (UTF-8).
class BenchGame {
 public:
  explicit BenchGame(const std::vector<std::string>& lines) {
    folder_ = std::filesystem::temp_directory_path() / ("monogatari-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder_);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + core::sjis(lines[i]);
    std::ofstream(folder_ / "start.txt", std::ios::binary) << text;
    EngineOptions options;
    options.gameFolder = folder_;
    session_ = std::make_unique<app::HeadlessSession>(std::move(options));
    for (int i = 0; i < 3; ++i) session_->answer(platform::MessageAnswer::No);
    session_->start();
  }
  ~BenchGame() {
    session_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  // Runs `passes` passes, one scenario line each; false when the game
  // stopped on an error screen or ended instead.
  bool run(long long passes) {
    session_->run(passes);
    return !session_->ended() && !session_->engine().wait.errorStop;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<app::HeadlessSession> session_;
};

void runLines(benchmark::State& state, const std::vector<std::string>& lines) {
  BenchGame game(lines);
  for (auto _ : state) {
    if (!game.run(kPassesPerRound)) {
      state.SkipWithError("the scenario stopped");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kPassesPerRound);
}

// Arithmetic assignments of the usual kinds, and their right sides.
constexpr const char* kAssignments[] = {"Ｘ＝（Ｘ＋１）％１０００", "Ｙ＝Ｘ＊３－Ｙ／２", "Ｚ＝（Ｘ＋Ｙ）％７",
                                        "得点＝得点＋Ｚ＊２－Ｚ", "Ｚ＝１００"};
constexpr const char* kRightSides[] = {"（Ｘ＋１）％１０００", "Ｘ＊３－Ｙ／２", "（Ｘ＋Ｙ）％７", "得点＋Ｚ＊２－Ｚ",
                                       "１００"};

// The assignments over and over, with a jump back to the top once every 300 lines.
std::vector<std::string> assignmentScenario() {
  std::vector<std::string> lines = {"＃変数宣言", "Ｘ", "Ｙ", "Ｚ", "得点", "", "＃ラベル", "先頭"};
  for (int i = 0; i < 300; ++i) lines.push_back(kAssignments[i % 5]);
  lines.insert(lines.end(), {"＃GO", "先頭"});
  return lines;
}

// 300 blocks of a label, two assignments, a comment and a jump to another
// block, visited in a shuffled cycle: nearly half the lines are jumps.
std::vector<std::string> jumpScenario() {
  constexpr int kBlocks = 300;
  std::vector<int> order(kBlocks);
  for (int i = 0; i < kBlocks; ++i) order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin() + 1, order.end(), std::mt19937(17));
  std::vector<int> next(kBlocks);
  for (int i = 0; i < kBlocks; ++i)
    next[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] =
        order[static_cast<std::size_t>((i + 1) % kBlocks)];
  std::vector<std::string> lines = {"＃変数宣言", "Ｘ", "Ｙ", ""};
  for (int block = 0; block < kBlocks; ++block) {
    const std::string name = "場面" + std::to_string(block);
    lines.insert(lines.end(), {"＃ラベル", name, "Ｘ＝（Ｘ＋１）％１０００", "Ｙ＝Ｘ＊２", "// 次の場面へ", "＃GO",
                               "場面" + std::to_string(next[static_cast<std::size_t>(block)])});
  }
  return lines;
}

// `length` lines: a jump into a loop at the bottom that jumps to its own
// label, so every pass is one "＃GO" to a label near the end of the file.
// The lines between are text, comments and commands of usual lengths.
std::vector<std::string> jumpLoopScenario(int length) {
  std::vector<std::string> lines = {"＃GO", "末尾"};
  const char* filler[] = {"//　ここから　第二章　夕暮れの駅前", "＃絵", "背景　駅前　夕方.bmp",
                          "「ちょっと待って、まだ話は終わっていないよ」", "＃クリック待ち"};
  for (int i = 0; static_cast<int>(lines.size()) < length - 4; ++i) lines.push_back(filler[i % 5]);
  lines.insert(lines.end(), {"＃ラベル", "末尾", "＃GO", "末尾"});
  return lines;
}

// Substitution and evaluation of the right sides, by `evaluate`.
template <typename Evaluate>
void rightSides(benchmark::State& state, Evaluate evaluate) {
  vars::VariableTable table;
  for (const char* name : {"Ｘ", "Ｙ", "Ｚ", "得点"}) vars::declareNumericVariable(table, core::sjis(name));
  for (int i = 0; i < 4; ++i) table.values[static_cast<std::size_t>(i)] = 100 * i - 150;
  std::vector<std::string> texts;
  for (const char* text : kRightSides) texts.push_back(core::sjis(text));
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(evaluate(text, table));
}

void expressionsNow(benchmark::State& state) {
  rightSides(state, [](const std::string& text, const vars::VariableTable& table) {
    return vars::substituteAndEvaluate(text, table).integerValue();
  });
}

void expressionsBefore(benchmark::State& state) {
  rightSides(state, [](const std::string& text, const vars::VariableTable& table) {
    return vars::integerValue(reference_expression::substituteAndEvaluate(text, table).text);
  });
}

void assignmentLines(benchmark::State& state) { runLines(state, assignmentScenario()); }
void jumpLines(benchmark::State& state) { runLines(state, jumpScenario()); }
void jumpIn(benchmark::State& state) { runLines(state, jumpLoopScenario(static_cast<int>(state.range(0)))); }

BENCHMARK(expressionsBefore);
BENCHMARK(expressionsNow);
BENCHMARK(assignmentLines);
BENCHMARK(jumpLines);
BENCHMARK(jumpIn)->Arg(10)->Arg(1000)->Arg(4500);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  // Times are per round of kPassesPerRound lines.
  const auto linesPerSecond = [&](const char* name, double target) {
    if (!reporter.seconds.count(name)) return;
    const double value = kPassesPerRound / reporter.seconds[name] / 1e6;
    if (target > 0) {
      std::printf("%-16s %8.2f million lines/s (target %.1f)\n", name, value, target);
    } else {
      std::printf("%-16s %8.2f million lines/s\n", name, value);
    }
  };
  if (reporter.seconds.count("expressionsBefore") && reporter.seconds.count("expressionsNow"))
    std::printf("%-16s %8.2f x faster than the former evaluator\n", "expressionsNow",
                reporter.seconds["expressionsBefore"] / reporter.seconds["expressionsNow"]);
  linesPerSecond("assignmentLines", 2.0);
  linesPerSecond("jumpLines", 0.0);
  for (const char* name : {"jumpIn/1000", "jumpIn/4500"}) {
    if (!reporter.seconds.count(name) || !reporter.seconds.count("jumpIn/10")) continue;
    std::printf("%-16s %8.2f x the jump in 10 lines (target 2.0)\n", name,
                reporter.seconds[name] / reporter.seconds["jumpIn/10"]);
  }
  return 0;
}
