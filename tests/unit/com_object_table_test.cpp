// The run's object table: numbers of live objects turn back into them,
// numbers of gone or never-made objects do not, and the run's end makes
// every live object let go of its interface.
#include <gtest/gtest.h>
#include "builtins/com/object_table.h"
#include "strings_fixture.h"

namespace vorn::testing {
namespace {

using builtins::com::objectFromNumber;
using builtins::com::runObjects;
using builtins::com::TrackedObject;

// Stands in for a tracked COM object. letGo only bumps an optional counter, so tests can see which
// objects the run end released.
class FakeObject final : public TrackedObject {
 public:
  explicit FakeObject(uint64_t number, int* letGoCount = nullptr) : TrackedObject(number), letGoCount_(letGoCount) {}
  void letGo() override {
    if (letGoCount_) ++*letGoCount_;
  }

 private:
  // Not owned by the object. When it is null, letGo calls go uncounted.
  int* letGoCount_;
};

// A number finds its object whether given as a number, an integer or decimal text. Fractional,
// negative, non-matching, non-numeric, empty and nothing values do not find it.
TEST(ComObjectTable, NumbersOfLiveObjectsOnly) {
  Value object = Value::object(new FakeObject(7340032));
  struct Case {
    Value number;
    bool found;
  } cases[] = {
      {Value::number(7340032), true},
      {Value::text(u"7340032"), true},
      {Value::integer(7340032), true},
      {Value::number(7340033), false},
      {Value::number(7340032.5), false},
      {Value::number(-7340032), false},
      {Value::text(u"abc"), false},
      {Value(), false},
      {Value::nothing(), false},
  };
  for (const Case& c : cases) {
    Value out;
    EXPECT_EQ(objectFromNumber(c.number, out), c.found) << show(c.number);
    if (c.found) {
      EXPECT_EQ(out.objectPayload(), object.objectPayload());
    }
  }
  // Dropping the only Value of the object removes it from the table, so the same number must no
  // longer resolve.
  object = Value();
  Value out;
  EXPECT_FALSE(objectFromNumber(Value::number(7340032), out)) << "the last Value of it is gone";
}

// Both objects carry 4096. After the first is dropped the number still resolves, and it resolves
// to the second, so removing one entry leaves the other in place.
TEST(ComObjectTable, TwoHandlesOfOneNumberLeaveOneByOne) {
  Value first = Value::object(new FakeObject(4096));
  Value second = Value::object(new FakeObject(4096));
  first = Value();
  Value out;
  ASSERT_TRUE(objectFromNumber(Value::number(4096), out));
  EXPECT_EQ(out.objectPayload(), second.objectPayload());
}

TEST(ComObjectTable, RunEndLetsGoOfEveryLiveObject) {
  int letGo = 0;
  Value a = Value::object(new FakeObject(100, &letGo));
  Value b = Value::object(new FakeObject(200, &letGo));
  { Value gone = Value::object(new FakeObject(300, &letGo)); }
  runObjects().letGoAll();
  EXPECT_EQ(letGo, 2);
}

// Runs script text through the StringsTest fixture, so VARTYPE with VAR_DISPATCH is checked as a
// script call.
class VarTypeDispatch : public StringsTest {};

TEST_F(VarTypeDispatch, TheNumberOfALiveObjectTurnsBackIntoIt) {
  Value object = Value::object(new FakeObject(123456));
  setVariable(u"O", object);
  // The number, its decimal text and a variable holding the object must all give back the same
  // object.
  for (const char* text : {"VARTYPE(123456, VAR_DISPATCH)", "VARTYPE(\"123456\", VAR_DISPATCH)", "VARTYPE(O, VAR_DISPATCH)"}) {
    Value result = run(text);
    ASSERT_TRUE(ok && result.isObject()) << text;
    EXPECT_EQ(result.objectPayload(), object.objectPayload()) << text;
  }
  EXPECT_EQ(call("VARTYPE(123457, VAR_DISPATCH)"), "error: It is not an object: 123457");
  // The script variable and the local Value are both cleared, so no reference is left from either
  // before the number is looked up again.
  setVariable(u"O", Value());
  object = Value();
  EXPECT_EQ(call("VARTYPE(123456, VAR_DISPATCH)"), "error: It is not an object: 123456");
}

}  // namespace
}  // namespace vorn::testing

namespace vorn::testing {
namespace {

class SafeArrayCalls : public StringsTest {};

// Bounds and element kinds: what the array holds is shown by UBound-like
// reads through LENGTH and VARTYPE.
TEST_F(SafeArrayCalls, ShapesAndBadBounds) {
  // Arguments come in lower and upper bound pairs, with an optional element kind at the end. For
  // example, (0, 3) gives 4 elements, and (0, 1, 0, 2) gives 2 × 3 = 6. (1, 0) gives an empty
  // array, while (1, -1), a lone bound other than 0, an unknown kind and the huge two-dimensional
  // case are errors. A known kind shows after "array" in the rendering.
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"SAFEARRAY()", "<array:>"},
      {"SAFEARRAY(0, 3)", "<array:<empty>|<empty>|<empty>|<empty>>"},
      {"SAFEARRAY(0)", "<array:<empty>>"},
      {"SAFEARRAY(2)", "error: Index of the array is wrong"},
      {"SAFEARRAY(5)", "error: Index of the array is wrong"},
      {"SAFEARRAY(1, 0)", "<array:>"},
      {"SAFEARRAY(1, -1)", "error: Index of the array is wrong"},
      {"SAFEARRAY(0, 1, VAR_INTEGER)", "<array 8195:<empty>|<empty>>"},
      {"SAFEARRAY(0, 1, 999)", "error: Index of the array is wrong"},
      {"SAFEARRAY(0, 1, 0, 2)", "<array:<empty>|<empty>|<empty>|<empty>|<empty>|<empty>>"},
      {"SAFEARRAY(0, 1, 0, 0, VAR_DOUBLE)", "<array 8197:<empty>|<empty>>"},
      {"SAFEARRAY(0, 99999, 0, 99999)", "error: Index of the array is wrong"},
  };
  for (const Case& c : cases) EXPECT_EQ(call(c.call), c.expected) << c.call;
}

}  // namespace
}  // namespace vorn::testing
