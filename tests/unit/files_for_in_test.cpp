// GETDIR evaluated as the collection of FOR … IN fills GETDIR_FILES_TMP and
// leaves the script's own GETDIR_FILES as it was.
#include <gtest/gtest.h>
#include "engine/engine_run.h"
#include "values/run_control.h"
#include "language_guard.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

// Joins the printed lines with "|" and gathers any errors, so a whole run is checked as one
// string.
struct Printed : engine::RunHost {
  void printLine(TextView line) override {
    if (!text.empty()) text += "|";
    text += toUtf8(line);
  }
  void scriptError(TextView message, TextView) override { errors += toUtf8(message); }
  void readerError(TextView message) override { errors += toUtf8(message); }
  std::string text, errors;
};

TEST(FilesForIn, CollectionFillsTheTmpArray) {
  LanguageGuard english(Language::English);
  test::ScratchFolder scratch;
  scratch.write(u"d1\\a.txt", "");
  scratch.write(u"d2\\x.txt", "");
  scratch.write(u"d2\\y.txt", "");
  const Text d1 = u"\"" + scratch.file(u"d1") + u"\"", d2 = u"\"" + scratch.file(u"d2") + u"\"";
  // Line one fills GETDIR_FILES with d1's single file. The loops then show that this array
  // survives the FOR header's GETDIR on d2, while GETDIR_FILES_TMP holds d2's names.
  Lines lines = {u"GETDIR(" + d1 + u")",
                 u"FOR C IN GETDIR(" + d2 + u")",  // the count's characters
                 u"  PRINT \"count \" + C",
                 u"NEXT",
                 u"FOR F IN GETDIR_FILES",
                 u"  PRINT \"own \" + F",
                 u"NEXT",
                 u"FOR F IN GETDIR_FILES_TMP",
                 u"  PRINT \"tmp \" + F",
                 u"NEXT",
                 u"PRINT GETDIR(" + d2 + u")",  // outside the loop header: the script's own array
                 u"FOR F IN GETDIR_FILES",
                 u"  PRINT \"own \" + F",
                 u"NEXT"};
  compiler::OptionEffects effects;
  engine::Engine engine(effects, defaultRunState(), Language::English);
  Printed host;
  engine.run({scratch.file(u"unsaved.vrn"), lines, {}, 1}, host);
  // runControl() is shared across the process, so the stop level is set back to 0 once the run
  // ends.
  runControl().setStopLevel(0);
  EXPECT_EQ(host.errors, "");
  // The last GETDIR prints its count, 2, and, being a plain call, replaces GETDIR_FILES with x.txt
  // and y.txt.
  EXPECT_EQ(host.text, "count 2|own a.txt|tmp x.txt|tmp y.txt|2|own x.txt|own y.txt");
}

}  // namespace
}  // namespace vorn
