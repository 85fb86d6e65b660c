// The main body run statement by statement: each form's PRINT output, the
// counted BREAK/CONTINUE, EXITEXIT's code and where a script error is placed.
#include <gtest/gtest.h>
#include "engine/declaration_evaluation.h"
#include "engine/executor.h"
#include "values/run_control.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "compiled_script.h"
#include "language_guard.h"

namespace vorn {
namespace {

// Printed lines are joined with "|" so a case's whole output compares as one string. Only the last
// error message and its location are kept.
struct Collect : engine::OutputSink, engine::RunErrorSink {
  void printLine(TextView line) override {
    if (lines++ > 0) printed += "|";
    printed += toUtf8(line);
  }
  void scriptError(TextView message, TextView location) override {
    error = toUtf8(message);
    where = toUtf8(location);
  }
  std::string printed, error, where;
  int lines = 0;
};

struct ScriptRun : test::CompiledScript {
  Collect out;
  engine::RunOutcome outcome;

  // Compilation happens in the base constructor. On a compile error the message is stored as
  // "compile: ..." and the run is skipped, which leaves outcome default. Checks that expect an
  // empty error therefore also catch compile failures.
  explicit ScriptRun(Lines lines, std::vector<Text> parameters = {}) : CompiledScript(std::move(lines)) {
    if (loaded.error) {
      out.error = "compile: " + toUtf8(loaded.error->message);
      return;
    }
    // The parameters given here reach the script as PARAM_STR.
    outcome = engine::runMain(context(out, out, parameters));
  }
};

struct Case {
  const char* name;
  Lines lines;
  const char* printed;
};

TEST(Executor, StatementFormsPrintWhatTheyShould) {
  LanguageGuard english(Language::English);
  const Case cases[] = {
      {"assignment and print", {u"A = 2", u"B = A * 3", u"PRINT B", u"PRINT \"x\" + A"}, "6|x2"},
      {"text append", {u"S = \"a\"", u"FOR I = 1 TO 3", u"  S = S + \"b\"", u"NEXT", u"PRINT S"}, "abbb"},
      {"append of a number to a number", {u"N = 1", u"N = N + 2", u"PRINT N"}, "3"},
      {"ifb else", {u"A = 1", u"IFB A = 2 THEN", u"PRINT 1", u"ELSE", u"PRINT 2", u"ENDIF", u"PRINT 3"}, "2|3"},
      {"ifb taken skips else", {u"IFB 1 THEN", u"PRINT 1", u"ELSE", u"PRINT 2", u"ENDIF", u"PRINT 3"}, "1|3"},
      {"elseif chain",
       {u"FOR I = 1 TO 4", u"IFB I = 1 THEN", u"PRINT \"a\"", u"ELSEIF I = 2 THEN", u"PRINT \"b\"",
        u"ELSEIF I = 3 THEN", u"PRINT \"c\"", u"ELSE", u"PRINT \"d\"", u"ENDIF", u"NEXT"},
       "a|b|c|d"},
      {"elseif without else falls through",
       {u"IFB 0 THEN", u"PRINT 1", u"ELSEIF 0 THEN", u"PRINT 2", u"ENDIF", u"PRINT 3"}, "3"},
      {"one-line if", {u"IF 1 THEN PRINT \"y\" ELSE PRINT \"n\"", u"IF 0 THEN PRINT \"y\""}, "y"},
      {"select",
       {u"FOR I = 1 TO 4", u"SELECT I", u"CASE 1, 2", u"PRINT \"low\"", u"CASE 3", u"PRINT \"three\"",
        u"DEFAULT", u"PRINT \"other\"", u"SELEND", u"NEXT"},
       "low|low|three|other"},
      {"select under OPTION SAMESTR keeps case",
       {u"OPTION SAMESTR", u"SELECT \"abc\"", u"CASE \"ABC\"", u"PRINT 1", u"CASE \"abc\"", u"PRINT 2", u"SELEND"},
       "2"},
      {"select without default or match", {u"SELECT 9", u"CASE 1", u"PRINT 1", u"SELEND", u"PRINT 2"}, "2"},
      {"for with step", {u"FOR I = 10 TO 1 STEP -3", u"PRINT I", u"NEXT", u"PRINT I"}, "10|7|4|1|-2"},
      {"for that never runs", {u"FOR I = 5 TO 1", u"PRINT I", u"NEXT", u"PRINT \"done\""}, "done"},
      {"while", {u"I = 0", u"WHILE I < 3", u"I = I + 1", u"PRINT I", u"WEND"}, "1|2|3"},
      {"repeat", {u"I = 0", u"REPEAT", u"I = I + 1", u"UNTIL I >= 2", u"PRINT I"}, "2"},
      {"break", {u"FOR I = 1 TO 9", u"IF I = 3 THEN BREAK", u"PRINT I", u"NEXT"}, "1|2"},
      {"continue", {u"FOR I = 1 TO 4", u"IF I MOD 2 = 0 THEN CONTINUE", u"PRINT I", u"NEXT"}, "1|3"},
      {"break 2 leaves both loops",
       {u"FOR I = 1 TO 3", u"FOR J = 1 TO 3", u"IFB J = 2 THEN", u"BREAK 2", u"ENDIF", u"PRINT I * 10 + J",
        u"NEXT", u"NEXT", u"PRINT \"out\""},
       "11|out"},
      {"continue 2 goes on with the outer loop",
       {u"I = 0", u"WHILE I < 3", u"I = I + 1", u"J = 0", u"REPEAT", u"J = J + 1", u"IF J = 2 THEN CONTINUE 2",
        u"PRINT I * 10 + J", u"UNTIL J >= 5", u"WEND"},
       "11|21|31"},
      {"print of special values", {u"X = EMPTY", u"PRINT X", u"PRINT NULL", u"PRINT TRUE"}, "|NULL|True"},
      {"for leaves the variable past the end", {u"FOR I = 1 TO 3", u"NEXT", u"PRINT I"}, "4"},
      {"repeat runs once with a true condition", {u"REPEAT", u"PRINT 1", u"UNTIL TRUE"}, "1"},
      {"select matches text without case", {u"SELECT \"abc\"", u"CASE \"ABC\"", u"PRINT 1", u"CASE \"abc\"", u"PRINT 2", u"SELEND"}, "1"},
      {"break inside select inside loop",
       {u"FOR I = 1 TO 5", u"SELECT I", u"CASE 3", u"BREAK", u"SELEND", u"PRINT I", u"NEXT"}, "1|2"},
      {"exit ends the run", {u"PRINT 1", u"EXIT", u"PRINT 2"}, "1"},
      {"the main body ends at the first function",
       {u"PRINT 1", u"PROCEDURE P()", u"PRINT 9", u"FEND", u"PRINT 2"}, "1"},
  };
  // Each case must run with no error of any kind, print exactly the expected text and not be
  // marked failed.
  for (const Case& c : cases) {
    ScriptRun run(c.lines);
    EXPECT_EQ(run.out.error, "") << c.name;
    EXPECT_EQ(run.out.printed, c.printed) << c.name;
    EXPECT_FALSE(run.outcome.failed) << c.name;
  }
}

TEST(Executor, UserFunctionsAndProcedures) {
  LanguageGuard english(Language::English);
  // BUMP prints its own X as 2 while the caller's X stays 1, and a callee's A = 7 leaves the
  // caller's A at 5. EXIT inside a procedure returns to the caller, which goes on to print 2.
  const Case cases[] = {
      {"function result", {u"PRINT TWICE(4) + 1", u"FUNCTION TWICE(N)", u"RESULT = N * 2", u"FEND"}, "9"},
      {"recursion", {u"PRINT FACT(5)", u"FUNCTION FACT(N)", u"IFB N <= 1 THEN", u"RESULT = 1", u"ELSE",
                     u"RESULT = N * FACT(N - 1)", u"ENDIF", u"FEND"}, "120"},
      {"procedure with a default", {u"SHOW(1)", u"SHOW(1, 5)", u"PROCEDURE SHOW(A, B = 2)", u"PRINT A + B", u"FEND"},
       "3|6"},
      {"value parameters leave the caller's variable", {u"X = 1", u"BUMP(X)", u"PRINT X", u"PROCEDURE BUMP(X)",
                                                       u"X = X + 1", u"PRINT X", u"FEND"}, "2|1"},
      {"exit leaves only the function", {u"P()", u"PRINT 2", u"PROCEDURE P()", u"PRINT 1", u"EXIT", u"PRINT 9",
                                         u"FEND"}, "1|2"},
      {"locals are the callee's own", {u"A = 5", u"P()", u"PRINT A", u"PROCEDURE P()", u"A = 7", u"FEND"}, "5"},
  };
  for (const Case& c : cases) {
    ScriptRun run(c.lines);
    EXPECT_EQ(run.out.error, "") << c.name;
    EXPECT_EQ(run.out.printed, c.printed) << c.name;
    EXPECT_FALSE(run.outcome.failed) << c.name;
  }
}

// A called name loses one GLOBAL. at run time, as at the check: the second
// one leaves a dotted name, which is no built-in.
TEST(Executor, CallsDropOneGlobalPrefix) {
  LanguageGuard english(Language::English);
  // One GLOBAL. prefix resolves to a built-in or to a user function, even from module code. Two
  // prefixes leave GLOBAL.TRIM, a dotted name that is no built-in, so the run fails. The main body
  // prints 1 before it reaches that line.
  const struct { const char* name; Lines lines; const char* printed; bool failed; } cases[] = {
      {"built-in", {u"PRINT \"[\" + GLOBAL.TRIM(\" a \") + \"]\""}, "[a]", false},
      {"built-in in module code",
       {u"M.P()", u"MODULE M", u"PROCEDURE P()", u"PRINT \"[\" + GLOBAL.TRIM(\" a \") + \"]\"", u"FEND",
        u"ENDMODULE"},
       "[a]", false},
      {"user function from module code",
       {u"M.P()", u"MODULE M", u"PROCEDURE P()", u"PRINT GLOBAL.F()", u"FEND", u"ENDMODULE", u"FUNCTION F()",
        u"RESULT = 7", u"FEND"},
       "7", false},
      {"built-in behind two prefixes", {u"PRINT 1", u"PRINT GLOBAL.GLOBAL.TRIM(\" a \")", u"PRINT 2"}, "1", true},
      {"built-in behind two prefixes in module code",
       {u"M.P()", u"MODULE M", u"PROCEDURE P()", u"PRINT GLOBAL.GLOBAL.TRIM(\" a \")", u"FEND", u"ENDMODULE"}, "",
       true},
  };
  for (const auto& c : cases) {
    ScriptRun run(c.lines);
    EXPECT_EQ(run.out.printed, c.printed) << c.name;
    // The error text is streamed only to explain a failed check.
    EXPECT_EQ(run.outcome.failed, c.failed) << c.name << ": " << run.out.error;
  }
}

TEST(Executor, ParametersArriveAsParamStr) {
  LanguageGuard english(Language::English);
  // PARAM_STR counts from 0, so index 1 is "b" and index 0 is "a", giving "ba".
  ScriptRun run({u"PRINT PARAM_STR[1] + PARAM_STR[0]"}, {u"a", u"b"});
  EXPECT_EQ(run.out.error, "");
  EXPECT_EQ(run.out.printed, "ba");
}

TEST(Executor, AStopRequestRunsNoFurtherStatement) {
  LanguageGuard english(Language::English);
  // The stop level is raised before the run and lowered right after, so it cannot stop later
  // tests. The run executes no statement, and a stop is reported as neither an error nor a
  // failure.
  runControl().setStopLevel(1);
  ScriptRun run({u"PRINT 1"});
  runControl().setStopLevel(0);
  EXPECT_EQ(run.out.printed, "");
  EXPECT_EQ(run.out.error, "");
  EXPECT_FALSE(run.outcome.failed);
}

TEST(Executor, ExitExitGivesTheExitCode) {
  LanguageGuard english(Language::English);
  // The expected codes trace as follows. I * 2 at I = 2 gives 4, a bare EXITEXIT gives 0, "true"
  // gives 1, "x" gives 0 and 2.7 gives 2. Every statement after EXITEXIT is skipped.
  const struct { Lines lines; int code; const char* printed; } cases[] = {
      {{u"PRINT 1", u"EXITEXIT 3", u"PRINT 2"}, 3, "1"},
      {{u"FOR I = 1 TO 5", u"IF I = 2 THEN EXITEXIT I * 2", u"NEXT"}, 4, ""},
      {{u"EXITEXIT"}, 0, ""},
      {{u"EXITEXIT \"true\""}, 1, ""},
      {{u"EXITEXIT \"x\""}, 0, ""},
      {{u"EXITEXIT 2.7"}, 2, ""},
  };
  for (auto& c : cases) {
    ScriptRun run(c.lines);
    EXPECT_EQ(run.outcome.exitCode, c.code);
    EXPECT_EQ(run.out.printed, c.printed);
  }
}

// A DEF_DLL the run meets replaces the declaration, under its module's name
// inside a module.
TEST(Executor, DefDllAtRunTimeReplacesTheDeclaration) {
  LanguageGuard english(Language::English);
  // G is declared twice at top level and F twice inside module M, and the later declaration of
  // each must be the one stored. F is stored as M.F and never as F.
  ScriptRun run({u"DEF_DLL G(long):int:a.dll", u"DEF_DLL G(long[ ], int):int:a.dll", u"M.P()", u"MODULE M",
                 u"PROCEDURE P()", u"DEF_DLL F(long):int:a.dll", u"DEF_DLL F( dword[ ] ):int:a.dll", u"FEND",
                 u"ENDMODULE"});
  ASSERT_FALSE(run.outcome.failed) << run.out.error;
  GlobalStore& globals = run.run.globals();
  int32_t g = globals.dllFunctionNames().find(u"G");
  int32_t f = globals.dllFunctionNames().find(u"M.F");
  ASSERT_GE(g, 0);
  ASSERT_GE(f, 0);
  // The stored text drops the space inside "[ ]" but keeps the space after "(", as in "M.F(
  // dword[] )".
  EXPECT_EQ(globals.dllDeclarations()[g], u"G(long[], int):int:a.dll");
  EXPECT_EQ(globals.dllDeclarations()[f], u"M.F( dword[] ):int:a.dll");
  EXPECT_LT(globals.dllFunctionNames().find(u"F"), 0);
}

TEST(Executor, AnErrorEndsTheRunWithItsLocation) {
  LanguageGuard english(Language::English);
  // Each case fails at the line the run reaches, not where the compiler first read it. Examples
  // are the recursive call line for the call-depth error, BREAK 5 with only two loops open, and
  // the DIM and HASHTBL forms the compiler accepted. The printed text shows how far the run got
  // before the error.
  const struct { Lines lines; const char* message; const char* where; const char* printed; } cases[] = {
      {{u"PRINT 1", u"PRINT NOSUCH", u"PRINT 2"}, "It isn't defined: NOSUCH", "at line 2: PRINT NOSUCH", "1"},
      {{u"FOR I = 1 TO 3", u"  X = UNKNOWNF(1)", u"NEXT"}, "SyntaxError-25", "at line 2: X = UNKNOWNF(1)", ""},
      {{u"PRINT F(1)", u"FUNCTION F(N)", u"RESULT = F(N + 1)", u"FEND"}, "Error: It exceeded maximum call depth",
       "at line 3: RESULT = F(N + 1)", ""},
      {{u"PRINT F(1, 2)", u"FUNCTION F(N)", u"RESULT = N", u"FEND"}, "The number of the argument isn't suitable: F",
       "at line 1: PRINT F(1, 2)", ""},
      {{u"P(1)", u"PROCEDURE P(N)", u"PRINT N", u"PRINT NOSUCH", u"FEND"}, "It isn't defined: NOSUCH",
       "at line 4: PRINT NOSUCH", "1"},
      {{u"PRINT 1", u"THREAD Q()", u"PROCEDURE P()", u"FEND"}, "SyntaxError-25", "at line 2: THREAD Q()", "1"},
      {{u"FOR I = 1 TO 3", u"PRINT I", u"FOR J = 1 TO 3", u"BREAK 5", u"NEXT", u"NEXT", u"PRINT I"},
       "BREAK 5: there are not that many loops to leave", "at line 4: BREAK 5", "1"},
      {{u"PRINT 0", u"FOR I = 1 TO 3 STEP 0", u"NEXT"}, "STEP value is a zero", "at line 2: FOR I = 1 TO 3 STEP 0", "0"},
      {{u"FOR I = \"a\" TO 3", u"NEXT"}, "Non-numeric value is specified", "at line 1: FOR I = \"a\" TO 3", ""},
      // Declarations and counts read by the compiler still fail where the run meets them.
      {{u"DIM A, B[1]], C", u"PRINT A"}, "Index of the array is wrong", "at line 1: DIM A, B[1]], C", ""},
      {{u"PRINT 1", u"DIM A[2, ] = 1"}, "Index of the array is wrong", "at line 2: DIM A[2, ] = 1", "1"},
      {{u"HASHTBL H, G = \"x\"", u"PRINT 1"}, "\"x\": Specified is wrong", "at line 1: HASHTBL H, G = \"x\"", ""},
      {{u"WHILE TRUE", u"PRINT 1", u"BREAK X", u"WEND"},
       "Analysis: Could not convert variant of type (String) into type (Integer)", "at line 3: BREAK X", "1"},
  };
  for (auto& c : cases) {
    ScriptRun run(c.lines);
    EXPECT_TRUE(run.outcome.failed);
    // The message is matched as a substring, while the location and the output so far must match
    // exactly.
    EXPECT_NE(run.out.error.find(c.message), std::string::npos) << run.out.error;
    EXPECT_EQ(run.out.where, c.where);
    EXPECT_EQ(run.out.printed, c.printed);
  }
}

}  // namespace
}  // namespace vorn
