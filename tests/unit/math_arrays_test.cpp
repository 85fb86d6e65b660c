// RESIZE, SHIFTARRAY, CALCARRAY, SLICE and QSORT on declared arrays (local
// and global) and on array values held by variables.
#include <gtest/gtest.h>
#include <cmath>
#include "builtins_fixture.h"
#include "language_guard.h"
#include "values/convert.h"
#include "values/declare.h"
#include "values/messages.h"

namespace vorn::testing {
namespace {

// Short builders keep the case tables readable: n makes a number Value, t a text Value, and e is a
// default-built Value that the tests use as Empty.
Value n(double d) { return Value::number(d); }
Value t(const char16_t* s) { return Value::text(s); }
const Value e;  // Empty

// Elements as texts, Empty as "-", for compact expectations.
using Items = std::vector<std::string>;

// Renders one value for comparison. Empty becomes "-" so it can't be mistaken for an empty text. A
// value that toText refuses fails the current test through EXPECT_TRUE, but the function still
// returns.
std::string show(const Value& v) {
  if (v.isEmpty()) return "-";
  Text text;
  EXPECT_TRUE(toText(v, text));
  return toUtf8(text);
}

// Flattens the elements in storage order, so a two-dimensional array shows its rows one after
// another; M declared {1, 2} shows as six items, row 0 first.
Items show(const ArrayData& array) {
  Items out;
  for (const Value& v : array.elements()) out.push_back(show(v));
  return out;
}

// Adds helpers on top of BuiltinsTest. They declare arrays in the local frame or in the locked
// globals, bind plain values to names, and run one call expecting either success (call) or failure
// (error).
class MathArrays : public BuiltinsTest {
 protected:
  // Each bound is the highest index of its dimension: declare(u"A", {2}, ...) gives three
  // elements, and {1, 2} gives two rows of three. Values fill storage by flat index from 0, and
  // fewer values leave the rest as declared. The looping tests declare the same name again for
  // every case and expect fresh contents each time.
  void declare(TextView name, std::initializer_list<int64_t> bounds, std::vector<Value> values = {}) {
    int32_t slot = -1;
    // An ASSERT inside a void helper returns only from the helper, so a failed declaration fails
    // the test but the caller keeps running.
    ASSERT_TRUE(declareVariable(frame, intern(name), std::span<const int64_t>(bounds.begin(), bounds.size()), &slot)
                    .isOk());
    ArrayData& array = frame.variable(slot).arrayForWrite();
    for (size_t i = 0; i < values.size(); ++i) array.at(i) = values[i];
  }
  // The globals lock is held across both the declaration and the fill, and it is released when
  // locked leaves scope, before any call runs.
  void declareGlobal(TextView name, std::initializer_list<int64_t> bounds, std::vector<Value> values) {
    auto locked = globals_.lock();
    int32_t slot = -1;
    ASSERT_TRUE(declareVariable(locked.frame(), intern(name), std::span<const int64_t>(bounds.begin(), bounds.size()),
                                &slot)
                    .isOk());
    ArrayData& array = locked.frame().variable(slot).arrayForWrite();
    for (size_t i = 0; i < values.size(); ++i) array.at(i) = values[i];
  }
  // slotOrAdd creates the name or reuses it, so this also overwrites an earlier binding. An array
  // bound this way is a held value with no declared bounds, which RESIZE and CALCARRAY treat
  // differently from declared arrays.
  void scalar(TextView name, Value value) { frame.variable(frame.slotOrAdd(intern(name))).value = std::move(value); }

  // The name must already be present; findVariable's result is used as a slot without a check.
  const Variable& local(TextView name) { return frame.variable(frame.findVariable(name)); }
  Items elements(TextView name) {
    const Variable& v = local(name);
    // A non-array gives a one-item sentinel, so a mismatch shows up readably in the failure output
    // instead of crashing on arrayPayload.
    return v.value.isArray() ? show(v.value.arrayPayload()) : Items{"not an array"};
  }
  Items globalElements(TextView name) {
    auto locked = globals_.lock();
    // Reads the declared array of a global under the lock; show copies the items out before the
    // lock is released.
    return show(locked.frame().variable(locked.frame().findVariable(name)).array());
  }
  std::string call(const std::string& text) {
    Value r = run(text);
    // The report text is added to the failure message so a broken call explains itself; the shown
    // result is returned even on failure.
    EXPECT_TRUE(ok) << text << ": " << lastReport();
    return show(r);
  }
  std::string error(const std::string& text) {
    // Turning stopOnReport off lets run return after a report, and it stays off for the rest of
    // the test. Clearing reports first makes lastReport this call's message.
    stopOnReport = false;
    reports.clear();
    run(text);
    EXPECT_FALSE(ok) << text;
    return lastReport();
  }
  // Error messages are compared as English text, so the language is pinned for the fixture's
  // lifetime.
  LanguageGuard english{Language::English};
};

// --- RESIZE ---

TEST_F(MathArrays, ResizeGrowsAndShrinksDeclaredArrays) {
  // A has upper bound 2, so three values fill it. RESIZE(A, 5) returns the new upper bound and
  // pads indices 3 to 5 with Empty.
  declare(u"A", {2}, {n(1), n(2), n(3)});
  EXPECT_EQ(call("RESIZE(A, 5)"), "5");
  EXPECT_EQ(elements(u"A"), (Items{"1", "2", "3", "-", "-", "-"}));
  // With no size, RESIZE only reports the current upper bound; A and A[] read the same dimension.
  EXPECT_EQ(call("RESIZE(A)"), "5");
  EXPECT_EQ(call("RESIZE(A[])"), "5");
  EXPECT_EQ(call("RESIZE(A, 1)"), "1");
  EXPECT_EQ(elements(u"A"), (Items{"1", "2"}));
  // An upper bound of -1 means zero elements, and any lower request is raised to -1 before it is
  // applied.
  EXPECT_EQ(call("RESIZE(A, -3)"), "-1") << "below -1 counts as -1";
  EXPECT_EQ(elements(u"A"), Items{});
  EXPECT_EQ(call("RESIZE(A)"), "-1");
}

TEST_F(MathArrays, ResizeQueriesEachDimension) {
  // B is three by four. RESIZE(B) reads the first dimension and RESIZE(B[0]) the second; a third
  // subscript is out of range.
  declare(u"B", {2, 3});
  EXPECT_EQ(call("RESIZE(B)"), "2");
  EXPECT_EQ(call("RESIZE(B[0])"), "3");
  EXPECT_EQ(error("RESIZE(B[0][0])"), "KansuCall:Range check error") << "no third dimension";
  // The first dimension changes; rows keep their places in storage.
  declare(u"M", {1, 1}, {n(1), n(2), n(3), n(4)});
  // M is two by two. Raising the first dimension's upper bound to 2 appends a whole row of two
  // Empties after the existing four values.
  EXPECT_EQ(call("RESIZE(M, 2)"), "2");
  EXPECT_EQ(elements(u"M"), (Items{"1", "2", "3", "4", "-", "-"}));
}

TEST_F(MathArrays, ResizeOfGlobalDeclaredArray) {
  // G has upper bound 0, so one value fills it; resizing to 2 pads two Empties.
  declareGlobal(u"G", {0}, {t(u"x")});
  EXPECT_EQ(call("RESIZE(G, 2)"), "2");
  EXPECT_EQ(globalElements(u"G"), (Items{"x", "-", "-"}));
}

TEST_F(MathArrays, ResizeOfHeldValues) {
  // The held list has indices 0 and 1. RESIZE(S, 3) makes four elements, but a held value can't be
  // queried without a size.
  scalar(u"S", makeList({n(1), n(2)}));
  EXPECT_EQ(call("RESIZE(S, 3)"), "3");
  EXPECT_EQ(elements(u"S"), (Items{"1", "2", "-", "-"}));
  EXPECT_EQ(error("RESIZE(S)"), "KansuCall:Range check error") << "a held array has no declared bounds";
  // A two-dimensional value's last dimension changes, elements keep indices.
  Value grid = makeArray({{0, 2}, {0, 2}});
  for (size_t i = 0; i < 4; ++i) grid.arrayForWrite().at(i) = n(double(i));
  scalar(u"G2", grid);
  // For a held value it is the last dimension that changes. Each row grows from two to three and
  // the elements keep their indices: 0, 1, - then 2, 3, -.
  EXPECT_EQ(call("RESIZE(G2, 2)"), "2");
  EXPECT_EQ(elements(u"G2"), (Items{"0", "1", "-", "2", "3", "-"}));
  scalar(u"V", n(4));
  EXPECT_EQ(error("RESIZE(V, 3)"), "Is not an array: V");
}

TEST_F(MathArrays, ResizeOfUnknownNamesAndElements) {
  // A[1] holds a nested list of 5 and 6, while A[0] is the plain number 1.
  declare(u"A", {1}, {n(1), makeList({n(5), n(6)})});
  // SLICE(A) is a value, not a variable, so RESIZE only reports its upper bound of 1 and the 7 has
  // no effect. A non-array expression such as 1 + 2 reports -1.
  EXPECT_EQ(call("RESIZE(SLICE(A), 7)"), "1") << "no variable: the value is read, nothing resized";
  EXPECT_EQ(call("RESIZE(1 + 2)"), "-1");
  // Resizing an element that holds an array changes that nested list in place, here down to the
  // single element 5.
  EXPECT_EQ(call("RESIZE(A[1], 0)"), "0");
  EXPECT_EQ(show(local(u"A").array().at(1).arrayPayload()), (Items{"5"}));
  EXPECT_EQ(error("RESIZE(A[0], 4)"), "Does not match the number of dimensions: A[0]");
}

TEST_F(MathArrays, ResizeRefusesHugeBounds) {
  // Both bounds are refused with BadBounds before any storage changes, for declared and held
  // arrays alike.
  declare(u"A", {1}, {n(1), n(2)});
  EXPECT_EQ(error("RESIZE(A, 4000000000)"), toUtf8(messageText(Message::BadBounds)));
  EXPECT_EQ(error("RESIZE(A, 100000000)"), toUtf8(messageText(Message::BadBounds)));
  EXPECT_EQ(elements(u"A"), (Items{"1", "2"})) << "a refused resize changes nothing";
  scalar(u"S", makeList({n(1)}));
  EXPECT_EQ(error("RESIZE(S, 100000000)"), toUtf8(messageText(Message::BadBounds)));
}

// --- SHIFTARRAY ---

TEST_F(MathArrays, ShiftMovesAndEmpties) {
  // Each case gives the shift as source text and the expected contents of {1, 2, 3, 4}. A positive
  // shift moves elements to higher indices and fills the vacated places with Empty. Any shift of
  // four or more places empties the array. The largest negative shift must neither overflow nor
  // wrap. For example, a shift of 3 leaves -, -, -, 1.
  struct Case {
    const char* shift;
    Items expected;
  } cases[] = {
      {"1", {"-", "1", "2", "3"}}, {"-2", {"3", "4", "-", "-"}}, {"9", {"-", "-", "-", "-"}},
      {"-4", {"-", "-", "-", "-"}}, {"0", {"1", "2", "3", "4"}},  {"3", {"-", "-", "-", "1"}},
      {"-9223372036854775807", {"-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    declare(u"A", {3}, {n(1), n(2), n(3), n(4)});
    // call ignores the shift's result here, but it still requires the call to succeed.
    call(std::string("SHIFTARRAY(A, ") + c.shift + ")");
    EXPECT_EQ(elements(u"A"), c.expected) << c.shift;
  }
}

TEST_F(MathArrays, ShiftOfRowsGlobalsAndHeldValues) {
  declare(u"M", {1, 2}, {n(1), n(2), n(3), n(4), n(5), n(6)});
  // M is two rows of three, and M[1] is 4, 5, 6. Shifting it by 1 gives -, 4, 5 and leaves row 0
  // alone.
  call("SHIFTARRAY(M[1], 1)");
  EXPECT_EQ(elements(u"M"), (Items{"1", "2", "3", "-", "4", "5"})) << "only the selected row moves";
  declareGlobal(u"G", {1}, {n(1), n(2)});
  call("SHIFTARRAY(G, -1)");
  EXPECT_EQ(globalElements(u"G"), (Items{"2", "-"}));
  scalar(u"S", makeList({n(1), n(2), n(3)}));
  // before keeps the old value. After the shift it still shows 1, 2, 3, so the shift worked on a
  // copy and stored that copy back into S.
  Value before = local(u"S").value;
  call("SHIFTARRAY(S, 1)");
  EXPECT_EQ(elements(u"S"), (Items{"-", "1", "2"}));
  EXPECT_EQ(show(before.arrayPayload()), (Items{"1", "2", "3"})) << "a copy was changed and written back";
  Value grid = makeArray({{0, 2}, {0, 2}});
  for (size_t i = 0; i < 4; ++i) grid.arrayForWrite().at(i) = n(double(i));
  scalar(u"G2", grid);
  // Rows of G2 are {0, 1} and {2, 3}; shifting row 1 by 1 gives -, 2.
  call("SHIFTARRAY(G2[1], 1)");
  EXPECT_EQ(elements(u"G2"), (Items{"0", "1", "-", "2"}));
}

// An element that holds an array takes the changed array back in its place;
// the rest of the variable stays.
TEST_F(MathArrays, ArraysHeldInElements) {
  // S holds a nested list {1, 2} and the text "keep". Only the nested list is shifted; the text
  // beside it is untouched.
  scalar(u"S", makeList({makeList({n(1), n(2)}), t(u"keep")}));
  call("SHIFTARRAY(S[0], 1)");
  const ArrayData& outer = local(u"S").value.arrayPayload();
  EXPECT_EQ(show(outer.at(0).arrayPayload()), (Items{"-", "1"}));
  EXPECT_EQ(show(outer.at(1)), "keep");
  // Descending order puts the number before the Empty, the reverse of the ascending rule that
  // sorts Empty first.
  call("QSORT(S[0], QSRT_D)");
  EXPECT_EQ(show(local(u"S").value.arrayPayload().at(0).arrayPayload()), (Items{"1", "-"}));
}

TEST_F(MathArrays, TargetsThatAreNoArrays) {
  // Each call must fail with the message that names its target: V is not an array, and G2 is a
  // whole two-dimensional value, which CALCARRAY refuses.
  scalar(u"V", n(1));
  EXPECT_EQ(error("SHIFTARRAY(V, 1)"), "Is not an array: V");
  Value grid = makeArray({{0, 2}, {0, 2}});
  scalar(u"G2", grid);
  EXPECT_EQ(error("CALCARRAY(G2, 1)"),
            "KansuCall:Only a one-dimensional array or a row of a two-dimensional one can be used: G2");
  // A has indices 0 and 1, so A[2] is past the end and A[0][0] has one subscript too many.
  declare(u"A", {1});
  EXPECT_EQ(error("SLICE(A[2])"), toUtf8(messageText(Message::ExceededArray, u"A")));
  EXPECT_EQ(error("QSORT(A[0][0])"), toUtf8(messageText(Message::DimensionMismatch, u"A")));
  // A shift that is not a number is reported as a wrong definition, quoting the text.
  EXPECT_EQ(error("SHIFTARRAY(A, \"x\")"), "Definition is wrong: x");
}

// --- CALCARRAY ---

TEST_F(MathArrays, CalcModesAndRanges) {
  // A is 2, Empty, 4, "8", -1. Empty elements are skipped and the numeric text counts as 8. So ADD
  // is 13 and AVR is 13 / 4 = 3.25, not 13 / 5. Ranges are clamped to the array (-5 becomes 0, 99
  // becomes 4). A reversed range sums to 0 but has no minimum. An unknown mode gives Empty. E has
  // only Empties: its sum is 0 and the other modes give Empty.
  declare(u"A", {4}, {n(2), e, n(4), t(u"8"), n(-1)});
  declare(u"E", {2});
  struct Case {
    const char* call;
    std::string expected;
  } cases[] = {
      {"CALCARRAY(A, CALC_ADD)", "13"},
      {"CALCARRAY(A, CALC_MIN)", "-1"},
      {"CALCARRAY(A, CALC_MAX)", "8"},
      {"CALCARRAY(A, CALC_AVR)", "3.25"},
      {"CALCARRAY(A, CALC_AVR, 0, 2)", "3"},
      {"CALCARRAY(A, CALC_ADD, 1, 3)", "12"},
      {"CALCARRAY(A, CALC_ADD, -5, 0)", "2"},
      {"CALCARRAY(A, CALC_ADD, 2, 1)", "0"},
      {"CALCARRAY(A, CALC_ADD, 3, 99)", "7"},
      {"CALCARRAY(A, CALC_MIN, 2, 1)", "-"},
      {"CALCARRAY(A, 0)", "-"},
      {"CALCARRAY(A, 9)", "-"},
      {"CALCARRAY(E, CALC_ADD)", "0"},
      {"CALCARRAY(E, CALC_MIN)", "-"},
      {"CALCARRAY(E, CALC_MAX)", "-"},
      {"CALCARRAY(E, CALC_AVR)", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(call(c.call), c.expected) << c.call;
}

TEST_F(MathArrays, CalcOnHeldValuesUsesTheirIndices) {
  // S has indices 1 to 3. CALCARRAY's start and end are read in those indices: from 2 gives 20 +
  // 30 = 50, and 0 to 1 is clamped to S[1] alone.
  Value list = makeArray({{1, 3}});
  for (size_t i = 0; i < 3; ++i) list.arrayForWrite().at(i) = n(double(10 * (i + 1)));
  scalar(u"S", list);  // S[1] = 10, S[2] = 20, S[3] = 30
  EXPECT_EQ(call("CALCARRAY(S, CALC_ADD)"), "60");
  EXPECT_EQ(call("CALCARRAY(S, CALC_ADD, 2)"), "50");
  EXPECT_EQ(call("CALCARRAY(S, CALC_ADD, 0, 1)"), "10");
}

TEST_F(MathArrays, CalcErrors) {
  // "abc" can't be converted to a Double, so the conversion message is reported behind the call
  // prefix.
  declare(u"A", {1}, {n(1), t(u"abc")});
  EXPECT_EQ(error("CALCARRAY(A, CALC_ADD)"),
            "KansuCall:" + toUtf8(conversionMessage(t(u"abc"), Kind::Double)));
  // 1e308 + 1e308 overflows the sum, while MAX compares without adding and succeeds.
  declare(u"B", {1}, {n(1e308), n(1e308)});
  EXPECT_EQ(error("CALCARRAY(B, CALC_ADD)"), "KansuCall:Floating point overflow");
  EXPECT_EQ(call("CALCARRAY(B, CALC_MAX)"), "1E308") << "no sum, no overflow";
}

// --- SLICE ---

TEST_F(MathArrays, SliceBounds) {
  // Start and end are inclusive indices, clamped to the array; a reversed range or a start past
  // the end gives an empty array. 9999999999 is beyond 32 bits and is still clamped.
  declare(u"A", {3}, {n(10), n(20), n(30), n(40)});
  struct Case {
    const char* call;
    Items expected;
  } cases[] = {
      {"SLICE(A, 1, 2)", {"20", "30"}},  {"SLICE(A)", {"10", "20", "30", "40"}},
      {"SLICE(A, 2)", {"30", "40"}},      {"SLICE(A, -5, 0)", {"10"}},
      {"SLICE(A, 3, 1)", {}},             {"SLICE(A, 4)", {}},
      {"SLICE(A, 0, 9999999999)", {"10", "20", "30", "40"}},
  };
  for (const Case& c : cases) {
    Value r = run(c.call);
    ASSERT_TRUE(ok) << c.call << ": " << lastReport();
    ASSERT_TRUE(r.isArray()) << c.call;
    EXPECT_EQ(show(r.arrayPayload()), c.expected) << c.call;
    // Whatever range was taken, the slice is a new array starting at index 0.
    EXPECT_EQ(r.arrayPayload().dimension(0).lower, 0) << c.call;
  }
}

TEST_F(MathArrays, SliceOfHeldValuesCountsTheirOwnIndices) {
  Value list = makeArray({{1, 3}});
  for (size_t i = 0; i < 3; ++i) list.arrayForWrite().at(i) = n(double(i + 1));
  scalar(u"S", list);
  // S starts at index 1, so a start of 0 is clamped to 1, and both slices hold just S[1].
  Value r0 = run("SLICE(S, 0, 1)");
  Value r1 = run("SLICE(S, 1, 1)");
  EXPECT_EQ(show(r0.arrayPayload()), (Items{"1"}));
  EXPECT_EQ(show(r1.arrayPayload()), (Items{"1"}));
  Value row = makeArray({{0, 2}, {0, 2}});
  for (size_t i = 0; i < 4; ++i) row.arrayForWrite().at(i) = n(double(i));
  scalar(u"G2", row);
  // Slicing row 1 of the two-by-two grid returns its two elements 2 and 3.
  EXPECT_EQ(show(run("SLICE(G2[1])").arrayPayload()), (Items{"2", "3"}));
}

// --- QSORT ---

TEST_F(MathArrays, QsortWithCompanions) {
  declare(u"K", {2}, {n(3), n(1), n(2)});
  declare(u"V", {2}, {t(u"c"), t(u"a"), t(u"b")});
  declare(u"W", {1}, {t(u"x"), t(u"y")});
  // V follows K's permutation. K {3, 1, 2} takes old places 1, 2, 0. W is padded to x, y, - then
  // permuted to y, -, x and cut back to its own two places.
  call("QSORT(K, QSRT_A, V, W)");
  EXPECT_EQ(elements(u"K"), (Items{"1", "2", "3"}));
  EXPECT_EQ(elements(u"V"), (Items{"a", "b", "c"}));
  // The shorter companion was filled with Empty; its own two places remain.
  EXPECT_EQ(elements(u"W"), (Items{"y", "-"}));
  // Descending order reverses the keys, and the companion follows them.
  call("QSORT(K, QSRT_D, V)");
  EXPECT_EQ(elements(u"K"), (Items{"3", "2", "1"}));
  EXPECT_EQ(elements(u"V"), (Items{"c", "b", "a"}));
}

TEST_F(MathArrays, QsortModes) {
  struct Case {
    const char* order;
    std::vector<Value> keys;
    Items expected;
  } cases[] = {
      {"QSRT_A", {n(10), n(9), n(-1.5)}, {"-1.5", "9", "10"}},
      {"QSRT_A", {t(u"b"), t(u"B"), t(u"a")}, {"B", "a", "b"}},
      {"QSRT_A", {t(u"x"), n(2), e, n(1)}, {"-", "1", "2", "x"}},
      {"QSRT_A", {t(u"10"), t(u"9")}, {"10", "9"}},
      {"QSRT_D", {n(1), n(3), n(2)}, {"3", "2", "1"}},
      {"QSRT_UNICODEA", {t(u"b"), t(u"a"), t(u"c")}, {"a", "b", "c"}},
      {"QSRT_UNICODED", {t(u"b"), t(u"a"), t(u"c")}, {"c", "b", "a"}},
      {"QSRT_NATURALA", {t(u"x10"), t(u"x9"), t(u"X1")}, {"X1", "x9", "x10"}},
      {"QSRT_NATURALD", {t(u"x10"), t(u"x9"), t(u"a")}, {"x10", "x9", "a"}},
      {"QSRT_NATURALA", {n(100), n(20), n(3)}, {"3", "20", "100"}},
  };
  for (const Case& c : cases) {
    // The upper bound is size - 1, so K holds exactly the case's keys.
    declare(u"K", {int64_t(c.keys.size()) - 1}, c.keys);
    call(std::string("QSORT(K, ") + c.order + ")");
    EXPECT_EQ(elements(u"K"), c.expected) << c.order;
  }
}

TEST_F(MathArrays, QsortLeavesTrailingEmptiesAndShortLists) {
  // Only keys up to the last non-Empty are sorted: here 2, -, 1 become -, 1, 2, and the two
  // trailing Empties stay put.
  declare(u"K", {4}, {n(2), e, n(1), e, e});
  call("QSORT(K)");
  EXPECT_EQ(elements(u"K"), (Items{"-", "1", "2", "-", "-"})) << "an Empty inside sorts first";
  declare(u"One", {2}, {n(5), e, e});
  declare(u"C", {2}, {t(u"c0"), t(u"c1"), t(u"c2")});
  // One has a single key before its trailing Empties, so nothing is sorted and the companion C is
  // untouched.
  call("QSORT(One, QSRT_D, C)");
  EXPECT_EQ(elements(u"C"), (Items{"c0", "c1", "c2"})) << "fewer than two keys: nothing moves";
}

// Equal keys end in the order the middle-pivot quicksort gives (traced by
// hand: Hoare exchanges 0-4, 1-3, then 3-4 and 0-1), and the descending
// orders reverse the ascending result.
TEST_F(MathArrays, QsortEqualKeysAreReproducible) {
  declare(u"K", {4}, {n(1), n(1), n(1), n(1), n(1)});
  declare(u"V", {4}, {n(0), n(1), n(2), n(3), n(4)});
  call("QSORT(K, QSRT_A, V)");
  Items ascending = elements(u"V");
  EXPECT_EQ(ascending, (Items{"3", "4", "2", "0", "1"}));
  declare(u"K", {4}, {n(1), n(1), n(1), n(1), n(1)});
  declare(u"V", {4}, {n(0), n(1), n(2), n(3), n(4)});
  call("QSORT(K, QSRT_D, V)");
  // The expected order is the ascending result 3, 4, 2, 0, 1 read backwards.
  EXPECT_EQ(elements(u"V"), (Items{"1", "0", "2", "4", "3"}));
  // The natural order ignores case and leading zeros, so "a" sorts first and the three x9
  // spellings keep the quicksort's equal-key order.
  declare(u"K", {3}, {t(u"x9"), t(u"x09"), t(u"X9"), t(u"a")});
  declare(u"V", {3}, {n(0), n(1), n(2), n(3)});
  call("QSORT(K, QSRT_NATURALA, V)");
  EXPECT_EQ(elements(u"V"), (Items{"3", "2", "0", "1"})) << "x9, x09 and X9 are equal keys";
}

TEST_F(MathArrays, QsortOfHeldGlobalAndRowTargets) {
  scalar(u"S", makeList({n(3), n(1), n(2)}));
  declareGlobal(u"G", {2}, {t(u"c"), t(u"a"), t(u"b")});
  // A held key can drive a global companion; the global is sorted under its own storage.
  call("QSORT(S, QSRT_A, G)");
  EXPECT_EQ(elements(u"S"), (Items{"1", "2", "3"}));
  EXPECT_EQ(globalElements(u"G"), (Items{"a", "b", "c"}));
  declare(u"M", {1, 2}, {n(9), n(8), n(7), n(3), n(1), n(2)});
  // Only row 1 of M (3, 1, 2) is sorted; row 0 keeps 9, 8, 7 even though it is out of order.
  call("QSORT(M[1])");
  EXPECT_EQ(elements(u"M"), (Items{"9", "8", "7", "1", "2", "3"}));
}

// The sort reorders the variable's own storage: another variable sharing
// the array keeps its order, an unshared array is not copied, and a key
// named again as its own companion is sorted once.
TEST_F(MathArrays, QsortSortsWhereTheArrayIsStored) {
  scalar(u"S", makeList({n(3), n(1), n(2)}));
  // T is bound to the same array value as S, so the sort must give S its own copy and leave T's
  // order.
  scalar(u"T", local(u"S").value);
  call("QSORT(S)");
  EXPECT_EQ(elements(u"S"), (Items{"1", "2", "3"}));
  EXPECT_EQ(elements(u"T"), (Items{"3", "1", "2"})) << "a copy sharing the array keeps its order";
  // Once S no longer shares its array, a second sort keeps the same payload address, so no copy is
  // made.
  const void* storage = local(u"S").value.payloadAddress();
  call("QSORT(S, QSRT_D)");
  EXPECT_EQ(elements(u"S"), (Items{"3", "2", "1"}));
  EXPECT_EQ(local(u"S").value.payloadAddress(), storage) << "an unshared array is sorted where it is";
  // The trailing Empty of P stays last under descending order; Q, which shared P's array, keeps 1,
  // 3, -.
  scalar(u"P", makeList({n(1), n(3), e}));
  scalar(u"Q", local(u"P").value);
  call("QSORT(P, QSRT_D)");
  EXPECT_EQ(elements(u"P"), (Items{"3", "1", "-"}));
  EXPECT_EQ(elements(u"Q"), (Items{"1", "3", "-"}));

  scalar(u"U", makeList({t(u"b"), t(u"c"), t(u"a")}));
  scalar(u"W", local(u"U").value);
  // W shares U's array and is also its companion. Both end sorted, so the shared storage is
  // reordered once, not twice.
  call("QSORT(U, QSRT_A, W)");
  EXPECT_EQ(elements(u"U"), (Items{"a", "b", "c"}));
  EXPECT_EQ(elements(u"W"), (Items{"a", "b", "c"})) << "a companion sharing the key's array follows it";

  declare(u"K", {3}, {n(4), n(2), n(3), n(1)});
  // Naming K again as its own companion still yields one clean ascending sort.
  call("QSORT(K, QSRT_A, K)");
  EXPECT_EQ(elements(u"K"), (Items{"1", "2", "3", "4"}));
  declareGlobal(u"G", {2}, {n(2), n(3), n(1)});
  call("QSORT(G, QSRT_D)");
  EXPECT_EQ(globalElements(u"G"), (Items{"3", "2", "1"}));
}

TEST_F(MathArrays, QsortWithElevenArgumentsDoesNothing) {
  declare(u"K", {2}, {n(3), n(1), n(2)});
  // With eleven arguments QSORT changes nothing. Ten arguments sort, and an order of 0 sorts
  // ascending.
  call("QSORT(K, 0, K, K, K, K, K, K, K, K, K)");
  EXPECT_EQ(elements(u"K"), (Items{"3", "1", "2"}));
  call("QSORT(K, 0, K, K, K, K, K, K, K, K)");
  EXPECT_EQ(elements(u"K"), (Items{"1", "2", "3"}));
}

TEST_F(MathArrays, QsortOfAdversarialInputStaysShallow) {
  // Many equal keys and sorted runs: the loop on the larger side keeps the
  // recursion short, and NaN keys do not throw the scans out of range.
  std::vector<Value> keys;
  // Every third key is NaN and the rest take only seven values, 0 to 6, so runs of equal keys are
  // long.
  for (int i = 0; i < 20000; ++i) keys.push_back(n(i % 3 == 0 ? std::nan("") : double(i % 7)));
  declare(u"K", {int64_t(keys.size()) - 1}, keys);
  call("QSORT(K)");
  const ArrayData& sorted = local(u"K").array();
  // previous starts at -1, below the smallest key 0. The first loop checks non-decreasing order up
  // to the first NaN, and the second requires that every element from there on is NaN.
  double previous = -1;
  size_t k = 0;
  for (; k < sorted.size(); ++k) {
    double x = 0;
    ASSERT_TRUE(toNumber(sorted.at(k), x));
    if (std::isnan(x)) break;
    EXPECT_LE(previous, x);
    previous = x;
  }
  for (; k < sorted.size(); ++k) {
    double x = 0;
    ASSERT_TRUE(toNumber(sorted.at(k), x));
    EXPECT_TRUE(std::isnan(x)) << "NaN keys sort last, position " << k;
  }
}

}  // namespace
}  // namespace vorn::testing
