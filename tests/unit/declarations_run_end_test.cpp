// The run's declarations from compile to the end of the run.
#include <gtest/gtest.h>

#include "declarations_support.h"
#include "engine/run_declarations.h"

namespace vorn::compiler::test {
namespace {

// The members are built in declaration order, so effects, evaluatorStore and evaluator already
// exist when run is built with references to them.
class RunEndTest : public testing::Test {
 protected:
  RecordingEffects effects;
  GlobalStore evaluatorStore;  // the literal evaluator reads no store of the run here
  LiteralEvaluator evaluator{evaluatorStore};
  engine::RunDeclarations run{effects, evaluator, Language::English};

  void compile(const Lines& lines) {
    // The ASSERTs only return from this helper, so the calling test keeps running after a failed
    // compile; a compile counts as clean only when there is neither an error nor any marker.
    CompileResult r = compileProgram(lines, run.pass(), Language::English);
    ASSERT_FALSE(r.error);
    ASSERT_FALSE(firstMarker(r.program, Language::English));
  }
};

TEST_F(RunEndTest, EndOfRunEmptiesTheTablesAndUndoesOptions) {
  // The loader answers 700 for LogLines and "Tahoma,9" for DefaultFont and empty text for every
  // other key; these loaded values are the ones endRun must bring back after the program's
  // OPTIONs.
  run.settings().load([](TextView, TextView key) {
    return key == u"LogLines" ? Text(u"700") : key == u"DefaultFont" ? Text(u"Tahoma,9") : Text();
  });
  compile(mainBody({u"CONST A = 1", u"PUBLIC P = 2", u"OPTION LOGLINES=10, DEFAULTFONT=\"X,3\"",
                    u"OPTION LOGPATH=\"C:\\L.LOG\"", u"DEF_DLL F(long):int:a.dll"},
                   {u"MODULE M 1", u"FUNCTION G()", u"RESULT = 1", u"FEND", u"ENDMODULE"}));
  EXPECT_GE(run.tables().functions.find(u"M.G"), 0);
  EXPECT_EQ(run.settings().lineLimit(), 10);
  // Clearing the record leaves only what endRun itself asks for.
  effects.calls.clear();

  run.endRun();
  // With OPTION LOGPATH set during the run, endRun asks for exactly one effect, the file log
  // clear; the second test shows that no effect is asked for without it.
  EXPECT_EQ(effects.calls, (std::vector<std::string>{"clear"}));
  EXPECT_EQ(run.settings().lineLimit(), 700);
  EXPECT_EQ(run.settings().dialogFont(), (FontSetting{u"Tahoma", 9}));
  EXPECT_EQ(run.tables().functions.size(), 0);
  EXPECT_EQ(run.tables().modules.size(), 0);
  EXPECT_EQ(run.globals().constantNames().size(), 0);
  EXPECT_EQ(run.globals().dllFunctionNames().size(), 0);
  EXPECT_EQ(run.globals().lock().frame().variableCount(), 0);
}

TEST_F(RunEndTest, RunWithoutLogPathKeepsTheLogLines) {
  // LOGFILE is set here but LOGPATH is not.
  compile(mainBody({u"OPTION LOGFILE=2"}));
  run.endRun();
  EXPECT_TRUE(effects.calls.empty());
  EXPECT_EQ(run.settings().lineLimit(), RunScopedSettings::kDefaultLineLimit);
}

}  // namespace
}  // namespace vorn::compiler::test
