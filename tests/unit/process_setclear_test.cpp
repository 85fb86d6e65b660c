// SETCLEAR over declared arrays, arrays held by scalars and global arrays.
#include "builtins_fixture.h"
#include "language_guard.h"
#include "values/array_data.h"
#include "values/convert.h"
#include "values/declare.h"
#include "values/globals.h"

namespace vorn::testing {
namespace {

class SetClear : public BuiltinsTest {
 protected:
  // A declared array whose elements are 0, 1, 2, ... in flat order.
  void declare(Frame& target, TextView name, std::initializer_list<int64_t> bounds) {
    // declareVariable reports the new slot through the pointer; bounds are upper bounds, so {1, 2}
    // gives 2 x 3 = 6 elements.
    int32_t slot = -1;
    ASSERT_TRUE(declareVariable(target, intern(name), std::span<const int64_t>(bounds.begin(), bounds.size()), &slot)
                    .isOk());
    ArrayData& array = target.variable(slot).arrayForWrite();
    for (size_t i = 0; i < array.size(); ++i) array.at(i) = Value::number(double(i));
  }
  // The elements of a variable in flat order, "E" for Empty, joined by ",".
  std::string elements(Frame& source, TextView name) {
    // An Empty element prints as "E", and a value with no text form prints as "?".
    const Variable& v = source.variable(source.findVariable(name));
    std::string out;
    for (const Value& e : v.value.arrayPayload().elements()) {
      Text t;
      out += (out.empty() ? "" : ",") + (e.isEmpty() ? std::string("E") : toText(e, t) ? toUtf8(t) : "?");
    }
    return out;
  }
};

TEST_F(SetClear, WholeArraysAndLeadingBlocks) {
  struct Case {
    const char* call;
    const char* elements;  // of A, DIM A[1][2]
  } cases[] = {
      {"SETCLEAR(A)", "E,E,E,E,E,E"},
      {"SETCLEAR(A, 7)", "7,7,7,7,7,7"},
      {"SETCLEAR(A, \"x\")", "x,x,x,x,x,x"},
      {"SETCLEAR(A[1], 9)", "0,1,2,9,9,9"},
      {"SETCLEAR(A[0], 9)", "9,9,9,3,4,5"},
      {"SETCLEAR(A[1][2], 9)", "0,1,2,3,4,9"},
      {"SETCLEAR(A[ 2 - 1 ] , 9)", "0,1,2,9,9,9"},
      {"SETCLEAR(a, 1)", "1,1,1,1,1,1"},
  };
  // Each case clears the store and declares A again, so each one starts from 0..5; A[1][2] hits
  // only flat index 1*3+2 = 5, and "a" finds A regardless of case.
  for (const auto& c : cases) {
    frame.clearStore();
    declare(frame, u"A", {1, 2});
    run(c.call);
    EXPECT_TRUE(ok) << c.call << ": " << lastReport();
    EXPECT_EQ(elements(frame, u"A"), c.elements) << c.call;
  }
}

TEST_F(SetClear, HeldArraysAndGlobals) {
  Value list = makeArray({{0, 3}});
  // S is a plain variable holding the array value, while list still refers to that same array.
  frame.variable(frame.slotOrAdd(intern(u"S"))).value = list;
  run("SETCLEAR(S, 4)");
  EXPECT_TRUE(ok) << lastReport();
  EXPECT_EQ(elements(frame, u"S"), "4,4,4");
  EXPECT_EQ(list.arrayPayload().at(0).isEmpty(), true) << "a shared array is copied before the write";
  {
    // The lock is held only while G is declared and is released before run(); DIM G[2] gives three
    // elements.
    auto locked = globals_.lock();
    declare(locked.frame(), u"G", {2});
  }
  run("SETCLEAR(G, 5)");
  EXPECT_TRUE(ok) << lastReport();
  auto locked = globals_.lock();
  EXPECT_EQ(elements(locked.frame(), u"G"), "5,5,5");
}

TEST_F(SetClear, ThingsThatAreNoArrays) {
  LanguageGuard english(Language::English);
  stopOnReport = false;
  declare(frame, u"A", {1, 2});
  frame.variable(frame.slotOrAdd(intern(u"N"))).value = Value::number(3);
  const char* calls[] = {"SETCLEAR(N, 1)", "SETCLEAR(MISSING, 1)", "SETCLEAR(A[2], 1)", "SETCLEAR(A[-1], 1)",
                         "SETCLEAR(A[0][0][0], 1)", "SETCLEAR(A[0]x, 1)", "SETCLEAR([1], 1)",
                         "SETCLEAR(A[\"z\"], 1)"};
  for (const char* call : calls) {
    reports.clear();
    run(call);
    EXPECT_FALSE(ok) << call;
    std::string text = call;
    // Skips the nine characters of "SETCLEAR(" and stops before ", 1)", so the report must repeat
    // the argument exactly as written, spaces and brackets included.
    std::string name = text.substr(9, text.rfind(", 1)") - 9);
    EXPECT_EQ(lastReport(), "Array unspecified: " + name) << call;
  }
  // None of the refused calls wrote anything, including A[2] past the upper bound 1 and A[0][0][0]
  // with one index too many.
  EXPECT_EQ(elements(frame, u"A"), "0,1,2,3,4,5") << "nothing changed";
  LanguageGuard japanese(Language::Japanese);
  run("SETCLEAR(N)");
  // The same report in Japanese, again followed by the argument text.
  EXPECT_EQ(lastReport(), "配列指定外です: N");
}

}  // namespace
}  // namespace vorn::testing
