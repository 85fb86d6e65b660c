// A pooled call frame made ready for the next call: names kept only when
// they are exactly the call's layout, values never.
#include <gtest/gtest.h>
#include <vector>
#include "values/frame.h"

namespace vorn {
namespace {

struct ReuseCase {
  const char* what;
  std::vector<const char16_t*> before;  // names the last call left
  bool hashTable;                       // the last call declared one
  std::vector<const char16_t*> layout;  // names the next call adds first
  bool kept;
};

std::vector<Symbol> symbols(const std::vector<const char16_t*>& names) {
  std::vector<Symbol> out;
  for (const char16_t* n : names) out.push_back(intern(n));
  return out;
}

TEST(FrameReuse, KeepsNamesOnlyForTheSameLayoutAndNeverValues) {
  const ReuseCase cases[] = {
      {"same names", {u"RESULT", u"K"}, false, {u"RESULT", u"K"}, true},
      {"a body local too", {u"RESULT", u"K", u"X"}, false, {u"RESULT", u"K"}, false},
      {"other order", {u"K", u"RESULT"}, false, {u"RESULT", u"K"}, false},
      {"another function", {u"RESULT", u"K"}, false, {u"RESULT", u"N"}, false},
      {"a hash table", {u"RESULT", u"K"}, true, {u"RESULT", u"K"}, false},
      {"no layout", {u"RESULT"}, false, {}, false},
  };
  for (const ReuseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Frame frame;
    for (Symbol s : symbols(c.before)) {
      Variable& v = frame.variable(frame.addVariable(s));
      v.value = Value::text(u"old");
      v.isArray = true;
    }
    if (c.hashTable) frame.addHashTable(u"H", false, false);
    frame.moduleName = u"M";
    frame.emptyValues();
    std::vector<Symbol> layout = symbols(c.layout);
    EXPECT_EQ(frame.reuse(NameCase::Exact, layout), c.kept);
    EXPECT_EQ(frame.variableCount(), c.kept ? static_cast<int32_t>(layout.size()) : 0);
    EXPECT_EQ(frame.hashTableCount(), 0);
    EXPECT_TRUE(frame.moduleName.empty());
    for (int32_t slot = 0; slot < frame.variableCount(); ++slot) {
      EXPECT_EQ(frame.symbolAt(slot), layout[slot]);
      EXPECT_TRUE(frame.variable(slot).value.isEmpty());
      EXPECT_FALSE(frame.variable(slot).isArray);
    }
  }
}

}  // namespace
}  // namespace vorn
