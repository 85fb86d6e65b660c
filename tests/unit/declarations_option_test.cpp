// OPTION words: flags, values, errors, what acts at once, and the undo of
// run-scoped settings at the end of the run.
#include <gtest/gtest.h>

#include <map>

#include "declarations_support.h"

namespace vorn::compiler::test {
namespace {

// The flag is given as a pointer to a member, so one loop covers every word. Clearing the flag
// that was set and finding every flag false proves that each word sets exactly one flag.
TEST(DeclarationOptions, EveryFlagWord) {
  struct Case { const char16_t* word; bool RunOptions::*flag; } cases[] = {
      {u"EXPLICIT", &RunOptions::explicitNames}, {u"SAMESTR", &RunOptions::sameStr},
      {u"OPTPUBLIC", &RunOptions::optPublic},    {u"OPTFINALLY", &RunOptions::optFinally},
      {u"SPECIALCHAR", &RunOptions::specialChar}, {u"SHORTCIRCUIT", &RunOptions::shortCircuit},
      {u"ONLYSAPI", &RunOptions::onlySapi},      {u"ROUNDVALUE", &RunOptions::roundValue},
      {u"DLGNOFORM", &RunOptions::dlgNoForm},    {u"FIXBALLOON", &RunOptions::fixBalloon},
  };
  for (const Case& c : cases) {
    DeclarationFixture f;
    Text statement = u"OPTION " + Text(c.word);
    CompileResult r = f.compile(mainBody({statement.c_str()}));
    EXPECT_FALSE(firstMarker(r.program, Language::English)) << narrow(c.word);
    EXPECT_TRUE(f.options.*c.flag) << narrow(c.word);
    EXPECT_EQ(r.program.statements[1], u"") << narrow(c.word);
    RunOptions others = f.options;
    others.*c.flag = false;
    EXPECT_FALSE(others.explicitNames || others.sameStr || others.optPublic || others.optFinally ||
                 others.specialChar || others.shortCircuit || others.onlySapi || others.roundValue ||
                 others.dlgNoForm || others.fixBalloon)
        << narrow(c.word);
  }
}

// Items may have any spacing around the commas. TOPSTOPFORM and NOSTOPHOTKEY act at once through
// the effects hook, in the order they are written.
TEST(DeclarationOptions, SeveralItemsInOneStatement) {
  DeclarationFixture f;
  EXPECT_EQ(f.firstError(mainBody({u"OPTION EXPLICIT, SAMESTR ,TOPSTOPFORM,NOSTOPHOTKEY"})), u"");
  EXPECT_TRUE(f.options.explicitNames);
  EXPECT_TRUE(f.options.sameStr);
  EXPECT_EQ(f.effects.calls, (std::vector<std::string>{"top", "hotkey"}));
}

struct ValueCase {
  const char16_t* statement;
  bool ok;
};

// Every bad form gives the same "OPTION:SyntaxError". LOGFILE needs a whole number, and 4294967296
// is one past the largest 32-bit unsigned value. LOGLINES accepts zero and negative numbers.
// DEFAULTFONT needs "name,size" with a numeric size. POSITION accepts anything. A flag word given
// a value, or followed by a dangling comma, is rejected.
TEST(DeclarationOptions, ValueForms) {
  ValueCase cases[] = {
      {u"OPTION LOGFILE=6", true},          {u"OPTION LOGFILE = 2", true},
      {u"OPTION LOGFILE=X", false},         {u"OPTION LOGFILE=4294967296", false},
      {u"OPTION LOGFILE=1.5", false},       {u"OPTION LOGFILE=", false},
      {u"OPTION LOGLINES=100", true},       {u"OPTION LOGLINES=0", true},
      {u"OPTION LOGLINES=-5", true},        {u"OPTION LOGLINES=ABC", false},
      {u"OPTION LOGPATH=\"C:\\LOG\\A.LOG\"", true}, {u"OPTION LOGPATH=\"\"", false},
      {u"OPTION DEFAULTFONT=\"MS Gothic,12\"", true}, {u"OPTION DEFAULTFONT=\"MS Gothic\"", false},
      {u"OPTION DEFAULTFONT=\"MS Gothic,big\"", false}, {u"OPTION DLGTITLE=\"Hello\"", true},
      {u"OPTION POSITION=100,200", true},   {u"OPTION POSITION=X,Y", true},
      {u"OPTION UNKNOWN", false},           {u"OPTION", false},
      {u"OPTION EXPLICIT=1", false},        {u"OPTION EXPLICIT,", false},
  };
  for (const ValueCase& c : cases) {
    DeclarationFixture f;
    Text error = f.firstError(mainBody({c.statement}));
    EXPECT_EQ(error, c.ok ? u"" : u"OPTION:SyntaxError") << narrow(c.statement);
  }
  DeclarationFixture japanese(Language::Japanese);
  EXPECT_EQ(narrow(japanese.firstError(mainBody({u"OPTION NONSENSE"}))), "OPTION指定に間違いがあります");
}

// <#_TAB> becomes a tab and <#DBL> becomes a double quote in the dialog title. Each of LOGFILE=6
// and LOGPATH triggers one clear.
TEST(DeclarationOptions, ValuesReachTheRunOptions) {
  DeclarationFixture f;
  EXPECT_EQ(f.firstError(mainBody({u"OPTION LOGFILE=6, LOGPATH=\"C:\\X.LOG\"",
                                   u"OPTION DLGTITLE=\"A<#_TAB>B<#DBL>\""})),
            u"");
  EXPECT_EQ(f.options.logFileMode, 6);
  EXPECT_EQ(f.options.logPathOverride, u"C:\\X.LOG");
  EXPECT_EQ(f.options.dialogTitle, u"A\tB\"");
  // Mode 6 has bit 2: the log lines are emptied; so does a new path.
  EXPECT_EQ(f.effects.calls, (std::vector<std::string>{"clear", "clear"}));

  // The compile marks the tokens written in a script, which SPECIALCHAR
  // leaves alone.
  DeclarationFixture keep;
  // With SPECIALCHAR set, the lowercase "<#cr>" still turns into CRLF.
  EXPECT_EQ(keep.firstError(mainBody({u"OPTION SPECIALCHAR", u"OPTION DLGTITLE=\"A<#TAB>B<#cr>\""})), u"");
  EXPECT_EQ(keep.options.dialogTitle, u"A\tB\r\n");
}

// The item list is split at commas, so "100" and " 200" are joined back into one POSITION value
// before EXPLICIT is read.
TEST(DeclarationOptions, PositionArrivesSplitAndIsJoined) {
  DeclarationFixture f;
  EXPECT_EQ(f.firstError(mainBody({u"OPTION POSITION=100, 200, EXPLICIT"})), u"");
  EXPECT_EQ(f.effects.calls, (std::vector<std::string>{"place 100,200"}));
  EXPECT_TRUE(f.options.explicitNames);
}

// Items before the bad word still take effect. Items after it are never reached.
TEST(DeclarationOptions, AnErrorEndsTheStatementAfterEarlierItems) {
  DeclarationFixture f;
  EXPECT_EQ(f.firstError(mainBody({u"OPTION EXPLICIT, BOGUS, SAMESTR"})), u"OPTION:SyntaxError");
  EXPECT_TRUE(f.options.explicitNames);
  EXPECT_FALSE(f.options.sameStr);
}

// endRun restores the value that was in place before the first OPTION LOGLINES of the run (500),
// not the value between the two options (100). LOGLINES=0 falls back to the default 2000.
TEST(DeclarationOptions, LineLimitIsUndoneAtRunEndEvenAfterTwoOptions) {
  DeclarationFixture f;
  f.settings.load([](TextView, TextView key) { return key == u"LogLines" ? Text(u"500") : Text(); });
  ASSERT_EQ(f.settings.lineLimit(), 500);
  EXPECT_EQ(f.firstError(mainBody({u"OPTION LOGLINES=100", u"OPTION LOGLINES=300"})), u"");
  EXPECT_EQ(f.settings.lineLimit(), 300);
  f.settings.endRun();
  EXPECT_EQ(f.settings.lineLimit(), 500);
  // The next run remembers afresh.
  EXPECT_EQ(f.firstError(mainBody({u"OPTION LOGLINES=0"})), u"");
  EXPECT_EQ(f.settings.lineLimit(), 2000);
  f.settings.endRun();
  EXPECT_EQ(f.settings.lineLimit(), 500);
}

// A run that sets DEFAULTFONT also restores the loaded log font at endRun, which undoes the
// "Changed" font. A run that does not set it leaves whatever the program set.
TEST(DeclarationOptions, DefaultFontIsUndoneAtRunEndWithTheLogFont) {
  DeclarationFixture f;
  std::map<Text, Text> file{{u"DefaultFont", u"Tahoma,9"}, {u"LogFont", u"Courier,10"}};
  f.settings.load([&](TextView, TextView key) { return file[Text(key)]; });
  EXPECT_EQ(f.firstError(mainBody({u"OPTION DEFAULTFONT=\"MS Gothic,12\"", u"OPTION DEFAULTFONT=\"Arial,8\""})),
            u"");
  EXPECT_EQ(f.settings.dialogFont(), (FontSetting{u"Arial", 8}));
  f.settings.setLogFont({u"Changed", 20});
  f.settings.endRun();
  EXPECT_EQ(f.settings.dialogFont(), (FontSetting{u"Tahoma", 9}));
  EXPECT_EQ(f.settings.logFont(), (FontSetting{u"Courier", 10}));
  // A run without OPTION DEFAULTFONT keeps what the program set.
  f.settings.setLogFont({u"Kept", 11});
  f.settings.endRun();
  EXPECT_EQ(f.settings.logFont(), (FontSetting{u"Kept", 11}));
}

// An empty, zero, negative or non-numeric LogLines gives 2000, and 999999 is capped at 100000. A
// DefaultFont of just "," gives an empty name and size 0.
TEST(DeclarationOptions, SettingDefaults) {
  struct Case { const char16_t* lines; int32_t limit; } cases[] = {
      {u"", 2000}, {u"0", 2000}, {u"-3", 2000}, {u"abc", 2000}, {u"150", 150}, {u"999999", 100000},
  };
  for (const Case& c : cases) {
    RunScopedSettings settings;
    settings.load([&](TextView section, TextView key) {
      return section == u"SET" && key == u"LogLines" ? Text(c.lines) : Text();
    });
    EXPECT_EQ(settings.lineLimit(), c.limit) << narrow(c.lines);
  }
  RunScopedSettings emptyFont;
  emptyFont.load([](TextView, TextView key) { return key == u"DefaultFont" ? Text(u",") : Text(); });
  EXPECT_EQ(emptyFont.dialogFont(), (FontSetting{u"", 0}));
}

// The second compile has no OPTION, so every value set by the first must be back at its default.
TEST(DeclarationOptions, EachCompileResetsTheRunOptions) {
  DeclarationFixture f;
  EXPECT_EQ(f.firstError(mainBody({u"OPTION LOGFILE=6, LOGPATH=\"C:\\X.LOG\", DLGTITLE=T, SAMESTR"})), u"");
  EXPECT_EQ(f.firstError(mainBody({u"X = 1"})), u"");
  EXPECT_EQ(f.options.logFileMode, 0);
  EXPECT_EQ(f.options.logPathOverride, u"");
  EXPECT_EQ(f.options.dialogTitle, u"");
  EXPECT_FALSE(f.options.sameStr);
}

}  // namespace
}  // namespace vorn::compiler::test
