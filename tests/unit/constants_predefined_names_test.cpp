// The one lookup the evaluator uses for predefined names: which table a name
// comes from, how it reads, and which names it leaves to others.
#include <gtest/gtest.h>
#include "values/predefined_names.h"

namespace vorn {
namespace {

TEST(PredefinedNames, WhereANameComesFrom) {
  enum From { Constant, System, Nowhere };
  struct Case { const char16_t* name; From from; } cases[] = {
      {u"CLICK", Constant},
      {u"vk_renter", Constant},
      {u"GET_SLIDER", Constant},  // GET_ but numeric
      {u"GET_VORN_VER", Constant},
      {u"G_MOUSE_X", System},
      {u"g_screen_c", System},
      {u"GET_BALLOON_WIN", System},
      {u"EMPTYPARAM", System},
      // Read from the frame or declared by the engine, not predefined here.
      {u"TRUE", Nowhere},
      {u"NULL", Nowhere},
      {u"EMPTY", Nowhere},
      {u"G_IMG_X", Nowhere},
      {u"G_TIME_YY", Nowhere},
      {u"COM_ERR_FLG", Nowhere},
      {u"PARAM_STR", Nowhere},
      {u"RESULT", Nowhere},
      {u"ALL_WIN_ID", Nowhere},
      {u"", Nowhere},
  };
  for (const auto& c : cases) {
    auto name = findPredefinedName(c.name);
    EXPECT_EQ(isPredefinedName(c.name), c.from != Nowhere) << toUtf8(c.name);
    if (c.from == Nowhere) {
      EXPECT_FALSE(name.has_value()) << toUtf8(c.name);
      continue;
    }
    ASSERT_TRUE(name.has_value()) << toUtf8(c.name);
    EXPECT_EQ(name->isConstant(), c.from == Constant) << toUtf8(c.name);
    EXPECT_EQ(name->isSystemVariable(), c.from == System) << toUtf8(c.name);
  }
}

// The numeric lookup runs before the text lookup; with no name in both, one
// search answers for both.
TEST(PredefinedNames, ConstantsAndSystemVariablesShareNoName) {
  for (size_t i = 0; i < systemVariableCount(); ++i) {
    TextView name = systemVariableName(static_cast<SystemVariableId>(i));
    EXPECT_FALSE(findConstant(name).has_value()) << toUtf8(name);
    auto found = findPredefinedName(name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->systemVariableId(), i);
  }
}

TEST(PredefinedNames, ReadingGivesTheLanguageKinds) {
  struct Case { const char16_t* name; uint16_t code; } cases[] = {
      {u"CLICK", code(Kind::Double)},
      {u"GET_VORN_VER", code(Kind::Double)},
      {u"G_SCREEN_W", code(Kind::Double)},
      {u"G_MOUSE_Y", code(Kind::Double)},
      {u"GET_WIN_DIR", code(Kind::UStr)},
      {u"GET_ACTIVE_WIN", code(Kind::UStr)},
  };
  for (const auto& c : cases) {
    auto name = findPredefinedName(c.name);
    ASSERT_TRUE(name.has_value()) << toUtf8(c.name);
    EXPECT_EQ(readPredefinedName(*name, defaultRunState()).code(), c.code) << toUtf8(c.name);
  }
  auto version = findPredefinedName(u"GET_VORN_VER");
  EXPECT_EQ(readPredefinedName(*version, defaultRunState()).realPayload(), 5.302);
}

}  // namespace
}  // namespace vorn
