// Blocks nested past what a thread's stack holds end in a script error, in
// the main body, in a procedure and on a script thread, never in a crash.
#include <gtest/gtest.h>
#include <thread>
#include "engine/executor.h"
#include "compiled_script.h"
#include "language_guard.h"

namespace vorn {
namespace {

struct Collect : engine::OutputSink, engine::RunErrorSink {
  void printLine(TextView line) override { printed.push_back(toUtf8(line)); }
  void scriptError(TextView message, TextView) override { errors.push_back(toUtf8(message)); }
  std::vector<std::string> printed, errors;
};

struct Block {
  const char* name;
  Text open, close;
};

const Block kBlocks[] = {
    {"IFB", u"IFB TRUE THEN", u"ENDIF"},
    {"WHILE", u"WHILE TRUE", u"BREAK\nWEND"},
    {"REPEAT", u"REPEAT", u"UNTIL TRUE"},
    {"SELECT", u"SELECT 1\nCASE 1", u"SELEND"},
    {"FOR", u"FOR I = 1 TO 1", u"NEXT"},
    {"ELSE branch", u"IFB FALSE THEN\nELSE", u"ENDIF"},
};

void addLines(Lines& lines, TextView text) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find(u'\n', start);
    lines.push_back(Text(text.substr(start, end == TextView::npos ? TextView::npos : end - start)));
    if (end == TextView::npos) return;
    start = end + 1;
  }
}

// `depth` blocks of one kind around a PRINT.
Lines nested(const Block& block, int depth) {
  Lines lines;
  for (int i = 0; i < depth; ++i) addLines(lines, block.open);
  lines.push_back(u"PRINT \"innermost\"");
  for (int i = 0; i < depth; ++i) addLines(lines, block.close);
  return lines;
}

Lines inProcedure(Lines body) {
  Lines lines = {u"DEEP()", u"PRINT \"after\"", u"PROCEDURE DEEP()"};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back(u"FEND");
  return lines;
}

Lines onThread(Lines body) {
  Lines lines = {u"PUBLIC DONE = FALSE", u"THREAD DEEP()", u"REPEAT", u"SLEEP(0.01)", u"UNTIL DONE",
                 u"PROCEDURE DEEP()"};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back(u"DONE = TRUE");
  lines.push_back(u"FEND");
  return lines;
}

constexpr int kTooDeep = 200000;
const char* const kNestedTooDeeply = "Error: The blocks are nested too deeply";

TEST(ExecutorNesting, BlocksNestedTooDeeplyEndTheRunWithAnError) {
  LanguageGuard english(Language::English);
  for (const Block& block : kBlocks) {
    const struct { const char* where; Lines lines; } places[] = {
        {"main body", nested(block, kTooDeep)},
        {"procedure", inProcedure(nested(block, kTooDeep))},
        {"script thread", onThread(nested(block, kTooDeep))},
    };
    for (const auto& place : places) {
      test::CompiledScript c(place.lines);
      ASSERT_FALSE(c.loaded.error) << block.name << " in " << place.where;
      Collect out;
      engine::RunOutcome outcome = engine::runMain(c.context(out, out));
      EXPECT_TRUE(outcome.failed) << block.name << " in " << place.where;
      EXPECT_TRUE(out.printed.empty()) << block.name << " in " << place.where;
      ASSERT_EQ(out.errors.size(), 1u) << block.name << " in " << place.where;
      EXPECT_EQ(out.errors[0], kNestedTooDeeply) << block.name << " in " << place.where;
    }
  }
}

// The error is a script error like any other: an enclosing TRY takes it
// and the run goes on after ENDTRY.
TEST(ExecutorNesting, TryCatchesTheNestingError) {
  LanguageGuard english(Language::English);
  Lines lines = {u"TRY"};
  Lines body = nested(kBlocks[0], kTooDeep);
  lines.insert(lines.end(), body.begin(), body.end());
  lines.insert(lines.end(), {u"EXCEPT", u"PRINT TRY_ERRMSG", u"ENDTRY", u"PRINT \"goes on\""});
  test::CompiledScript c(std::move(lines));
  ASSERT_FALSE(c.loaded.error);
  Collect out;
  engine::RunOutcome outcome = engine::runMain(c.context(out, out));
  EXPECT_FALSE(outcome.failed);
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(out.printed, (std::vector<std::string>{kNestedTooDeeply, "goes on"}));
}

// Handler parts run inside the report of the error they handle: an error
// raised in each of many nested EXCEPT parts nests as deeply as blocks do.
TEST(ExecutorNesting, ErrorsRaisedInNestedHandlerPartsEndTheRun) {
  LanguageGuard english(Language::English);
  const Text kStepZero = u"FOR Z = 1 TO 2 STEP 0\nNEXT";
  Lines lines;
  for (int i = 0; i < kTooDeep; ++i) lines.push_back(u"TRY");
  addLines(lines, kStepZero);
  for (int i = 0; i < kTooDeep; ++i) {
    lines.push_back(u"EXCEPT");
    addLines(lines, kStepZero);
    lines.push_back(u"ENDTRY");
  }
  test::CompiledScript c(std::move(lines));
  ASSERT_FALSE(c.loaded.error);
  Collect out;
  engine::RunOutcome outcome = engine::runMain(c.context(out, out));
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(out.errors, std::vector<std::string>{kNestedTooDeeply});
}

}  // namespace
}  // namespace vorn
