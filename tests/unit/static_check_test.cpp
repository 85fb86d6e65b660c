// The whole-program check before a run: valid programs pass, problems come
// with the location of the statement being checked, in both languages, and
// bad input (empty, huge, deeply nested) gets a clear result.
#include <gtest/gtest.h>
#include <string>
#include "compiler/static_check.h"
#include "engine/declaration_evaluation.h"
#include "engine/program_loader.h"
#include "engine/run_declarations.h"
#include "language_guard.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

// message and location are kept as UTF-8 so that rows can compare them with plain literals. passed
// stays false when the loader fails.
struct Checked {
  std::string message, location;
  bool passed = false;
};

// Sets up a run the way a start does, then loads the lines and runs the whole-program check. The
// default path names a file that does not exist. changed = true asks for the full check, not only
// the marker scan.
Checked checkLines(Lines lines, Language language = Language::English, bool changed = true,
                   TextView path = u"Z:\\no\\such\\unsaved.vrn") {
  // Holds the chosen language for the call, so loader and checker messages come out in it.
  LanguageGuard guard(language);
  compiler::OptionEffects effects;
  engine::CompileTimeEvaluator evaluator(defaultRunState(), language);
  engine::RunDeclarations run(effects, evaluator, language);
  // The evaluator is given the run's globals before loading, so both work on one global table.
  evaluator.useGlobals(run.globals());
  TReadVrnFile reader;
  // The reader is how the loader reaches included files through CALL, as the include test shows.
  // The lines are moved in, and the loader gets the run's pass and the UI language.
  engine::LoadedProgram loaded = engine::loadProgram(reader, std::move(lines), path, run.pass(), uiLanguage());
  Checked out;
  // The loader's marker scan comes first, on every run.
  if (loaded.error) {
    // A loader error returns at once with passed still false, and the full check never runs.
    out.message = toUtf8(loaded.error->message);
    out.location = toUtf8(loaded.error->location);
    return out;
  }
  // changed is passed straight through. With false, only the loader's marker scan has any effect,
  // as UnchangedProgramGetsOnlyTheMarkerScan shows.
  auto error = compiler::checkBeforeRun({loaded.program, run.tables(), run.globals(), run.options()}, changed, language);
  out.passed = !error;
  if (error) {
    out.message = toUtf8(error->message);
    out.location = toUtf8(error->location);
  }
  run.endRun();
  return out;
}

struct CleanCase {
  const char* name;
  Lines lines;
};

// Several programs call a function, procedure or module before it is declared further down, for
// example F(1) before FUNCTION F and M.RUN before MODULE M. So the check sees declarations from
// the whole program, not only from earlier lines.
TEST(StaticCheck, ValidProgramsPass) {
  const CleanCase cases[] = {
      {"empty", {}},
      {"assignments and loops",
       {u"A = 1", u"FOR I = 1 TO 10 STEP 2", u"  A = A + I", u"  IFB A > 5 THEN", u"    BREAK", u"  ENDIF", u"NEXT",
        u"WHILE A > 0", u"  A = A - 1", u"  CONTINUE 1", u"WEND", u"REPEAT", u"  A = A + 1", u"UNTIL A >= 3",
        u"PRINT A"}},
      {"counted break in nested loops",
       {u"FOR I = 1 TO 2", u"  FOR J = 1 TO 2", u"    BREAK 2", u"  NEXT", u"NEXT"}},
      {"comparison as condition", {u"S = \"a\"", u"IFB S = \"a\" THEN", u"ENDIF"}},
      {"select and case", {u"X = 2", u"SELECT X", u"  CASE 1, 2", u"    PRINT 1", u"  DEFAULT", u"SELEND"}},
      {"for in", {u"DIM L[] = 1, 2, 3", u"FOR V IN L", u"  PRINT V", u"NEXT"}},
      {"arrays and hash tables",
       {u"DIM A[3], B[2][2]", u"A[0] = 1", u"B[1][1] = A[0]", u"HASHTBL H", u"H[\"k\"] = 1", u"X = H[\"k\"]",
        u"H = HASH_REMOVEALL", u"PUBLIC HASHTBL G", u"G[1] = 2", u"Y = G[1, HASH_EXISTS]"}},
      {"functions with defaults and arrays",
       {u"DIM A[2]", u"PRINT F(1) + F(1, 2)", u"G(A)", u"PROCEDURE G(P[])", u"  PRINT LENGTH(P)", u"FEND",
        u"FUNCTION F(X, Y = X + 1)", u"  RESULT = X + Y", u"FEND"}},
      {"by reference and recursion",
       {u"N = 3", u"H(N)", u"PROCEDURE H(VAR V)", u"  V = V - 1", u"  IF V > 0 THEN H(V)", u"FEND"}},
      {"constants, public and text blocks",
       {u"CONST C = 2", u"PUBLIC P = C", u"TEXTBLOCK T", u"line", u"ENDTEXTBLOCK", u"PRINT C + P + T",
        u"PRINT GET_ACTIVE_WIN", u"PRINT G_TIME_YY + PARAM_STR[0]", u"PRINT TRUE + NULL + EMPTY"}},
      {"modules",
       {u"M.RUN(1)", u"PRINT M.COUNT", u"WITH M", u"  .RUN(2)", u"ENDWITH", u"MODULE M", u"  PUBLIC COUNT = 0",
        u"  DIM INNER = 1", u"  PROCEDURE RUN(N)", u"    COUNT = COUNT + N + INNER", u"    THIS.INNER = 2",
        u"  FEND", u"ENDMODULE"}},
      {"module default read in the module",
       {u"M.F()", u"MODULE M", u"  DIM LIMIT = 3", u"  PROCEDURE F(A = LIMIT)", u"    PRINT A", u"  FEND",
        u"ENDMODULE"}},
      {"com objects", {u"OBJ = CREATEOLEOBJ(\"Scripting.Dictionary\")", u"OBJ.Add(\"a\", 1)",
                       u"PRINT OBJ.Count", u"OBJ.Item(\"a\") = 2", u"WITH OBJ", u"  .Add(\"b\", 2)",
                       u"  PRINT .Count", u"  .Item(\"b\") = 3", u"  .CompareMode = 1", u"ENDWITH"}},
      {"with on a member path", {u"OBJ = CREATEOLEOBJ(\"X.Y\")", u"WITH OBJ.Document", u"  .Title = \"t\"",
                                 u"  PRINT .Body.Text", u"ENDWITH"}},
      {"try and one-line if",
       {u"TRY", u"  X = 1", u"EXCEPT", u"  PRINT TRY_ERRMSG", u"ENDTRY", u"IF X = 1 THEN PRINT 1 ELSE PRINT 2"}},
      {"thread, dll and exit",
       {u"DEF_DLL MessageBeep(long): long: user32", u"MessageBeep(0)", u"THREAD W(1)", u"EXITEXIT 0",
        u"PROCEDURE W(N)", u"  EXIT", u"FEND"}},
      {"builtin result arrays", {u"N = GETALLWIN()", u"PRINT ALL_WIN_ID[0]"}},
  };
  for (const CleanCase& c : cases) {
    Checked result = checkLines(c.lines);
    // A failing row prints its case name, message and location, so a single failure points to its
    // program.
    EXPECT_TRUE(result.passed) << c.name << ": " << result.message << " / " << result.location;
  }
}

struct ProblemCase {
  const char* name;
  Lines lines;
  Language language;
  const char* message;
  const char* location;
};

TEST(StaticCheck, ProblemsInBothLanguages) {
  const ProblemCase cases[] = {
      {"undefined, English", {u"X = Y"}, Language::English, "It isn't defined: Y", "at line 1: X = Y"},
      {"undefined, Japanese", {u"X = Y"}, Language::Japanese, "変数: Y が定義されていません", "1行目: X = Y"},
      {"break outside, Japanese", {u"A = 1", u"BREAK"}, Language::Japanese, "ループ外に BREAK 文がある",
       "2行目: BREAK"},
      {"argument count, Japanese", {u"F(1, 2)", u"PROCEDURE F(A)", u"FEND"}, Language::Japanese,
       "関数: F 引数の数が合いません", "1行目: F(1, 2)"},
      {"explicit refuses implicit locals", {u"OPTION EXPLICIT", u"X = 1"}, Language::English,
       "It isn't defined: X", "at line 2: X = 1"},
      {"explicit accepts DIM", {u"OPTION EXPLICIT", u"DIM X", u"X = 1", u"Y = 2"}, Language::English,
       "It isn't defined: Y", "at line 4: Y = 2"},
      {"calling the main body", {u"__MAIN__(1)"}, Language::English, "Don't call __MAIN__",
       "at line 1: __MAIN__(1)"},
      {"problem inside a function", {u"F()", u"PROCEDURE F()", u"  Z = Q", u"FEND"}, Language::English,
       "It isn't defined: Q", "at line 3: Z = Q"},
      {"module-private from outside, Japanese",
       {u"X = M.S", u"MODULE M", u"  DIM S = 1", u"ENDMODULE"}, Language::Japanese, "変数: M.S は参照できません",
       "1行目: X = M.S"},
      {"marker before the walk", {u"X = Y", u"ENDIF"}, Language::English, "No corresponding IFB",
       "at line 2: ENDIF"},
  };
  for (const ProblemCase& c : cases) {
    Checked result = checkLines(c.lines, c.language);
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(result.location, c.location) << c.name;
  }
}

// CALL sub.vrn is resolved against the current directory, which is pointed at the scratch folder;
// CurrentFolderGuard guards that change. No lines are passed, so the expected error can only come
// from main.vrn being read from the path. The location ends with the upper-cased include name and
// the line number within that file.
TEST(StaticCheck, ProblemInAnIncludeNamesTheFile) {
  test::ScratchFolder folder;
  test::CurrentFolderGuard current;
  platform::setCurrentDirectory(folder.path());
  folder.write(u"main.vrn", "PRINT 1\r\nCALL sub.vrn\r\n");
  folder.write(u"sub.vrn", "PRINT 2\r\nPRINT Q\r\n");
  Checked result = checkLines({}, Language::English, true, folder.file(u"main.vrn"));
  EXPECT_EQ(result.message, "It isn't defined: Q");
  EXPECT_TRUE(result.location.ends_with("SUB.VRN: at line 2: PRINT Q")) << result.location;
}

TEST(StaticCheck, UnchangedProgramGetsOnlyTheMarkerScan) {
  // With changed false, the undefined Y goes unreported. A stray ENDIF is still caught because the
  // marker scan always runs.
  EXPECT_TRUE(checkLines({u"X = Y"}, Language::English, false).passed);
  EXPECT_EQ(checkLines({u"ENDIF"}, Language::English, false).message, "No corresponding IFB");
}

// Input far beyond normal size must still give a result. 3000 nested IFB blocks must still report
// the undefined Y inside them. A 100000-line program fails on its first line, which reads A before
// any assignment, and passes once A = 0 is put in front.
TEST(StaticCheck, BadInputGetsAClearResult) {
  Lines nested;
  for (int i = 0; i < 3000; ++i) nested.push_back(u"IFB 1 THEN");
  nested.push_back(u"X = Y");
  for (int i = 0; i < 3000; ++i) nested.push_back(u"ENDIF");
  Checked deep = checkLines(nested);
  EXPECT_EQ(deep.message, "It isn't defined: Y");

  Lines huge;
  for (int i = 0; i < 100000; ++i) huge.push_back(u"A = A + 1");
  EXPECT_EQ(checkLines(huge).message, "It isn't defined: A");
  huge.insert(huge.begin(), u"A = 0");
  EXPECT_TRUE(checkLines(huge).passed);

  Text indexed = u"X = 1";
  Text reference = u"X";
  for (int i = 0; i < 5000; ++i) reference = u"X[" + reference + u"]";
  // X is assigned as a scalar and then indexed 5000 levels deep. Only a failure with some
  // non-empty message is required, not a particular text.
  Checked indices = checkLines({indexed, u"Y = " + reference});
  EXPECT_FALSE(indices.passed);
  EXPECT_FALSE(indices.message.empty());

  Text calls = u"1";
  for (int i = 0; i < 5000; ++i) calls = u"ABS(" + calls + u")";
  // 5000 nested ABS calls must likewise end in a failed check rather than a pass.
  EXPECT_FALSE(checkLines({u"Y = " + calls}).passed);
}

}  // namespace
}  // namespace vorn
