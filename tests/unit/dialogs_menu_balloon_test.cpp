// POPUPMENU's definition parsing and hot letters; the balloon's shapes,
// colour key and transparency.
#include <gtest/gtest.h>
#include "builtins/dialogs/balloon_rules.h"
#include "builtins/dialogs/menu_definition.h"

namespace vorn::builtins::dialogs {
namespace {

// Every '&' is removed, so item texts can be compared whatever hot letters were assigned.
Text withoutAmpersands(const Text& text) {
  Text out;
  for (char16_t c : text)
    if (c != u'&') out += c;
  return out;
}

TEST(MenuDefinition, SubmenuNumbering) {
  MenuDefinition menu;
  // "{Open" opens a submenu under the previous item, File, and "Save}" closes it, so Exit is back
  // at the top level.
  ASSERT_TRUE(parseMenuDefinition(joinMenuItems({u"File", u"{Open", u"Save}", u"Exit"}), false, menu));
  ASSERT_EQ(menu.items.size(), 4u);
  const struct {
    const char16_t* text;
    int32_t parent;
    bool sub;
  } expected[] = {{u"File", -1, true}, {u"Open", 0, false}, {u"Save", 0, false}, {u"Exit", -1, false}};
  // The index is the item's place in the flat list, and parent is the index of the owning item, or
  // -1 at the top level.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(withoutAmpersands(menu.items[i].text), expected[i].text) << i;
    EXPECT_EQ(menu.items[i].index, int32_t(i));
    EXPECT_EQ(menu.items[i].parent, expected[i].parent) << i;
    EXPECT_EQ(menu.items[i].hasSubmenu, expected[i].sub) << i;
  }
}

TEST(MenuDefinition, ClosingSeveralLevelsAtOnce) {
  MenuDefinition menu;
  ASSERT_TRUE(parseMenuDefinition(u"A\r{B\r{C\rD}}\rE", false, menu));
  ASSERT_EQ(menu.items.size(), 5u);
  // C and D both hang under B (index 1); the "}}" after D closes two levels, so E has parent -1.
  EXPECT_EQ(menu.items[2].parent, 1);
  EXPECT_EQ(menu.items[3].parent, 1);
  EXPECT_EQ(menu.items[4].parent, -1);
  EXPECT_TRUE(menu.items[0].hasSubmenu);
  EXPECT_TRUE(menu.items[1].hasSubmenu);
}

// The first item is "top" and each further level adds "\r{level"; for example nested(3) is
// "top\r{level\r{level", three levels in all.
Text nested(int levels) {
  Text definition = u"top";
  for (int i = 1; i < levels; ++i) definition += u"\r{level";
  return definition;
}

TEST(MenuDefinition, Failures) {
  struct Case {
    const char* what;
    Text definition;
    bool builds;
  };
  // The depth limit is 16 levels counted with the top one. A submenu may stay open at the end, and
  // braces in the middle of an item are plain text.
  const Case cases[] = {
      {"first item opens a submenu", u"{A\rB", false},
      {"more closes than levels", u"A\r{B}}", false},
      {"a close at the top level", u"A}", false},
      {"16 levels", nested(16), true},
      {"17 levels", nested(17), false},
      {"an unclosed submenu is fine", u"A\r{B", true},
      {"braces inside stay text", u"a{b}c", true},
  };
  for (const auto& c : cases) {
    MenuDefinition menu;
    EXPECT_EQ(parseMenuDefinition(c.definition, false, menu), c.builds) << c.what;
  }
}

TEST(MenuDefinition, SpecialCharactersExpandPerItem) {
  MenuDefinition menu;
  ASSERT_TRUE(parseMenuDefinition(u"a<#TAB>b", false, menu));
  // <#TAB> inside an item becomes a tab character before the item is stored.
  EXPECT_EQ(withoutAmpersands(menu.items[0].text), u"a\tb");
}

TEST(MenuDefinition, HotLetters) {
  std::vector<Text> texts = {u"Open", u"Other", u"old", u"&Keep", u"K&&R", u"kit", u"--", u"1st", u"開く"};
  assignHotLetters(texts);
  // "&Keep" takes K before the others are marked; "K&&R" is left as written.
  const std::vector<Text> expected = {u"&Open", u"O&ther", u"o&ld", u"&Keep", u"K&&R",
                                      u"k&it", u"--",     u"&1st", u"開く"};
  EXPECT_EQ(texts, expected);
}

TEST(BalloonShapes, ByDirection) {
  // Label 80 x 19: W 100, H 39, t 13.
  struct Case {
    int64_t direction;
    ShapePoint label;
    std::vector<ShapePoint> outline;
    bool clipped;
  };
  const Case cases[] = {
      {1, {10, 15}, {{0, 10}, {13, 10}, {13, 0}, {23, 10}, {100, 10}, {100, 39}, {0, 39}}, true},
      {2, {10, 5}, {{0, 0}, {100, 0}, {100, 29}, {23, 29}, {13, 39}, {13, 29}, {0, 29}}, true},
      {3, {15, 10}, {{10, 0}, {100, 0}, {100, 39}, {10, 39}, {10, 23}, {0, 13}, {10, 13}}, true},
      {4, {5, 10}, {{0, 0}, {90, 0}, {90, 13}, {100, 13}, {90, 23}, {90, 39}, {0, 39}}, true},
      {0, {10, 10}, {{0, 0}, {100, 0}, {100, 39}, {0, 39}}, false},
      {5, {10, 10}, {{0, 0}, {100, 0}, {100, 39}, {0, 39}}, false},
      {-1, {10, 10}, {{0, 0}, {100, 0}, {100, 39}, {0, 39}}, false},
  };
  for (const auto& c : cases) {
    BalloonShape s = balloonShape(c.direction, 80, 19);
    // Width and height stay the same for every direction, because the tail is drawn inside the
    // 10-pixel strip the label gives up.
    EXPECT_EQ(s.width, 100);
    EXPECT_EQ(s.height, 39);
    EXPECT_EQ(s.label, c.label) << c.direction;
    EXPECT_EQ(s.outline, c.outline) << c.direction;
    EXPECT_EQ(s.clipped, c.clipped) << c.direction;
  }
}

TEST(BalloonTransparencyRules, Modes) {
  struct Case {
    int64_t t;
    BalloonLook look;
    int opacity;
  };
  const Case cases[] = {
      {0, BalloonLook::Opaque, 255},           {-1, BalloonLook::SeeThrough, 255},
      {-2, BalloonLook::SeeThroughNoOutline, 255}, {1, BalloonLook::Translucent, 254},
      {100, BalloonLook::Translucent, 155},    {247, BalloonLook::Translucent, 8},
      {248, BalloonLook::Translucent, 8},      {255, BalloonLook::Translucent, 8},
      {1000, BalloonLook::Translucent, 8},     {-3, BalloonLook::Translucent, 255},
  };
  for (const auto& c : cases) {
    BalloonTransparency got = balloonTransparency(c.t);
    EXPECT_EQ(got.look, c.look) << c.t;
    // Opacity only has meaning in the translucent look.
    if (c.look == BalloonLook::Translucent) {
      EXPECT_EQ(got.opacity, c.opacity) << c.t;
    }
  }
}

TEST(BalloonTransparencyRules, KeyColour) {
  struct Case {
    int64_t back, text, key;
  };
  const Case cases[] = {
      {0xFFFFFF, 0, 0xFFFFFE},  // one below
      {100, 99, 98},            // two below: one below is the text colour
      {0, 5, 1},                // below zero: one above
      {0, 1, 2},                // two above: one above is the text colour
      {1, 0, 2},                // two below is negative: above, and one above is free
  };
  for (const auto& c : cases) EXPECT_EQ(balloonKeyColour(c.back, c.text), c.key) << c.back << " " << c.text;
}

TEST(BalloonTransparencyRules, Background) {
  // The opaque look keeps a given background and falls back to yellow for 0. The see-through look
  // uses the key colour, for example 0xFF0000 - 1 = 0xFEFFFF.
  EXPECT_EQ(balloonBackground(balloonTransparency(0), 0, 0), kBalloonYellow);
  EXPECT_EQ(balloonBackground(balloonTransparency(0), 0xFF0000, 0), 0xFF0000);
  EXPECT_EQ(balloonBackground(balloonTransparency(100), -5, 0), kBalloonYellow);
  EXPECT_EQ(balloonBackground(balloonTransparency(-1), 0xFF0000, 0), 0xFEFFFF);
}

TEST(BalloonFont, Size) {
  // A size of 0 takes the default (13 here), anything below 6 becomes 6, and values beyond int32
  // are clamped to INT32_MAX.
  EXPECT_EQ(balloonFontSize(0, 13), 13);
  EXPECT_EQ(balloonFontSize(20, 13), 20);
  EXPECT_EQ(balloonFontSize(2, 13), 6);
  EXPECT_EQ(balloonFontSize(-40, 13), 6);
  EXPECT_EQ(balloonFontSize(int64_t(1) << 40, 13), INT32_MAX);
}

}  // namespace
}  // namespace vorn::builtins::dialogs
