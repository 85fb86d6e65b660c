// READINI, WRITEINI and DELETEINI without a file argument use the main
// window's caption (the script's file name) with ".INI" in place of its
// extension, in the script's folder.
#include <gtest/gtest.h>
#include "engine/engine_run.h"
#include "values/run_control.h"
#include "host/main_caption.h"
#include "language_guard.h"
#include "platform/files.h"
#include "scratch_folder.h"

namespace vorn {
namespace {

struct Printed : engine::RunHost {
  void printLine(TextView line) override { text += toUtf8(line) + ";"; }
  void scriptError(TextView message, TextView) override { errors += toUtf8(message); }
  void readerError(TextView message) override { errors += toUtf8(message); }
  std::string text, errors;
};

TEST(FilesDefaultIni, NamedAfterTheMainCaption) {
  LanguageGuard english(Language::English);
  test::CurrentFolderGuard keep;
  struct Case {
    const char16_t* caption;
    const char16_t* file;
  } cases[] = {
      {u"tool.vrn", u"tool.INI"},
      {u"my.script.VRN", u"my.script.INI"},  // only the last extension goes
      {u"VORN", u"VORN.INI"},                // no script loaded
      {u"日本語 テスト.vrn", u"日本語 テスト.INI"},
  };
  for (const auto& c : cases) {
    test::ScratchFolder scratch;
    // A Wine prefix started with a locale the system does not have cannot
    // name files outside ASCII; the other rows still run there.
    if (platform::replaceFileBytes(scratch.file(c.file), "") ||
        !platform::fileExists(scratch.file(c.file)))
      continue;
    platform::deleteFile(scratch.file(c.file));
    host::MainCaption caption;
    caption.set(c.caption);
    compiler::OptionEffects effects;
    engine::Engine engine(effects, caption, Language::English);
    Printed host;
    engine.run({scratch.file(u"unsaved.vrn"),
                {u"WRITEINI(\"S\", \"K\", \"v\")", u"WRITEINI(\"S\", \"L\", \"w\")", u"PRINT READINI(\"S\", \"K\")",
                 u"DELETEINI(\"S\", \"K\")", u"PRINT READINI(\"s\", \"k\") + READINI(\"S\", \"L\")"},
                {},
                1},
               host);
    runControl().setStopLevel(0);
    const std::string name = toUtf8(c.file);
    EXPECT_EQ(host.errors, "") << name;
    EXPECT_EQ(host.text, "v;w;") << name;
    EXPECT_EQ(scratch.read(c.file), "[S]\r\nL=w\r\n") << name;
  }
}

}  // namespace
}  // namespace vorn
