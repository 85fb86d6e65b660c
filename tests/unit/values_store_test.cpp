// GetValue / PutValue on locals, globals and hash tables; reference
// splitting; global name resolution.
#include <gtest/gtest.h>
#include "values/declare.h"
#include "values/reference.h"
#include "values/variable_store.h"

namespace vorn {
namespace {

// Wraps a double as a number Value so the cases below stay short.
Value n(double d) { return Value::number(d); }

// One frame and the engine-wide tables.
struct Store {
  // Engine-wide tables that every Frame in a test reads through, so a write made via this store
  // can be read back from a separate Frame.
  GlobalStore globals;
  // The single local frame; put and get look a name up here before they look in the globals.
  Frame frame;

  // Builds a fresh NameSite on each call, so no site hint carries over between calls. The name
  // goes in twice: once as the name to resolve and once as the reference text. An empty at means a
  // plain assignment with no index.
  Status put(TextView name, const Value& v, std::vector<Value> at = {}, AssignOptions options = {}) {
    NameSite site(name);
    return assignVariable(frame, globals, site, name, name, at, v, options);
  }
  // The Lookup result only says whether the name resolved; the value lands in out and a failure
  // lands in status. A Found result can therefore still carry a failed status, as in
  // FailedReadsSetTheErrorFlag. An empty ref falls back to the name.
  Lookup get(TextView name, Value& out, Status& status, std::vector<Value> at = {}, TextView ref = {}) {
    NameSite site(name);
    return readVariable(frame, globals, site, name, ref.empty() ? name : ref, at, out, status);
  }
  // The locked handle lives until the declare call returns. An ASSERT_TRUE inside a void helper
  // leaves only this helper, not the calling test. Empty bounds declare a plain variable.
  void declareGlobal(TextView name, std::vector<int64_t> bounds = {}) {
    auto locked = globals.lock();
    ASSERT_TRUE(declareVariable(locked.frame(), intern(name), bounds).isOk());
  }
};

// Each case gives the expected base and the raw index texts. Commas split indices only at the top
// level, so "F(1,2)" and "B[3,4]" stay whole, and brackets inside quotes are plain text. Leading
// spaces are kept, as in " 2". Unbalanced brackets, an unclosed quote, or text between bracket
// groups make the split fail.
TEST(Reference, SplitTable) {
  struct Case { const char16_t* ref; bool ok; const char16_t* base; std::vector<Text> indices; } cases[] = {
      {u"A", true, u"A", {}},
      {u"A[1]", true, u"A", {u"1"}},
      {u"A[1][J+1]", true, u"A", {u"1", u"J+1"}},
      {u"A[1, 2]", true, u"A", {u"1", u" 2"}},
      {u"A[F(1,2)][B[3,4]]", true, u"A", {u"F(1,2)", u"B[3,4]"}},
      {u"H[\"x][y\"]", true, u"H", {u"\"x][y\""}},
      {u"H[\"a,b\", HASH_KEY]", true, u"H", {u"\"a,b\"", u" HASH_KEY"}},
      {u"A[]", true, u"A", {u""}},
      {u"A]", false, u"", {}},
      {u"A[1]]", false, u"", {}},
      {u"A[(1]", false, u"", {}},
      {u"A[1]x[2]", false, u"", {}},
      {u"A[\"]", false, u"", {}},
  };
  for (const auto& c : cases) {
    ReferenceParts parts;
    ASSERT_EQ(splitReference(c.ref, parts), c.ok) << toUtf8(c.ref);
    // Failure cases give no base or indices, so parts is not checked for them.
    if (!c.ok) continue;
    EXPECT_EQ(parts.base, c.base) << toUtf8(c.ref);
    // Copies the indices into a vector so the whole list is compared in one EXPECT.
    std::vector<Text> got(parts.indices.begin(), parts.indices.end());
    EXPECT_EQ(got, c.indices) << toUtf8(c.ref);
  }
}

// Candidates are expected in this order. Inside module M, a bare X yields M.X and then X. THIS.
// becomes the module prefix. GLOBAL. is stripped only inside a module; outside one it stays as
// written. A name qualified with another module stays as is. A leading dot takes a text
// with-target as its prefix, and a with-target that is not text yields no candidates.
TEST(GlobalNames, CandidateTable) {
  struct Case { const char16_t* module; Value with; const char16_t* name; std::vector<Text> names; } cases[] = {
      {u"", Value(), u"X", {u"X"}},
      {u"M", Value(), u"X", {u"M.X", u"X"}},
      {u"M", Value(), u"THIS.X", {u"M.X", u"THIS.X"}},
      {u"M", Value(), u"GLOBAL.X", {u"X"}},
      {u"", Value(), u"GLOBAL.X", {u"GLOBAL.X"}},
      {u"", Value(), u"N.Y", {u"N.Y"}},
      {u"M", Value(), u"N.Y", {u"N.Y"}},
      {u"", Value::text(u"OBJ"), u".P", {u"OBJ.P", u".P"}},
      {u"", Value::number(1), u".P", {}},
  };
  for (const auto& c : cases) {
    // A fresh Frame for each case, so no module name or with-target carries over from the previous
    // case.
    Frame frame;
    frame.moduleName = c.module;
    frame.withTarget = c.with;
    GlobalNameCandidates got = globalNameCandidates(c.name, frame);
    // The candidates come as a fixed array plus a count; only the first count entries are used.
    std::vector<Text> names(got.names, got.names + got.count);
    EXPECT_EQ(names, c.names) << toUtf8(c.name);
  }
}

// Assigning an unknown name creates a local. Reading a name that was never set gives NotFound and,
// unlike a failed indexed read, leaves errorFlag clear.
TEST(Store, AssignmentCreatesLocalsAndReadsThemBack) {
  Store s;
  ASSERT_TRUE(s.put(u"X", n(5)).isOk());
  Value out;
  Status status = Status::ok();
  ASSERT_EQ(s.get(u"X", out, status), Lookup::Found);
  EXPECT_TRUE(status.isOk());
  EXPECT_EQ(out.realPayload(), 5);
  EXPECT_EQ(s.get(u"NEVER_SET", out, status), Lookup::NotFound);
  EXPECT_FALSE(s.frame.errorFlag);
}

// TRUE and FALSE resolve with no declaration, as Booleans whose integer payload is 1 or 0.
TEST(Store, TrueAndFalseAreTheEnginesBooleans) {
  Store s;
  Value out;
  Status status = Status::ok();
  ASSERT_EQ(s.get(u"TRUE", out, status), Lookup::Found);
  EXPECT_TRUE(out.is(Kind::Boolean));
  EXPECT_EQ(out.integerPayload(), 1);
  ASSERT_EQ(s.get(u"FALSE", out, status), Lookup::Found);
  EXPECT_EQ(out.integerPayload(), 0);
}

// G exists only as a global, so the first put writes the global. Once a local G is declared, the
// next put lands in the local, and a frame with no locals still sees the old global value 1.
TEST(Store, LocalsHideGlobalsAndAssignmentsReachGlobals) {
  Store s;
  s.declareGlobal(u"G");
  ASSERT_TRUE(s.put(u"G", n(1)).isOk());  // no local G: writes the global
  EXPECT_EQ(s.frame.variableCount(), 0);
  Frame other;
  NameSite site(u"G");
  Value out;
  Status status = Status::ok();
  // Frame other has no locals, so it can only have found the global.
  ASSERT_EQ(readVariable(other, s.globals, site, u"G", u"G", {}, out, status), Lookup::Found);
  EXPECT_EQ(out.realPayload(), 1);
  ASSERT_TRUE(declareVariable(s.frame, intern(u"G"), std::span<const int64_t>()).isOk());
  ASSERT_TRUE(s.put(u"G", n(2)).isOk());
  ASSERT_EQ(readVariable(other, s.globals, site, u"G", u"G", {}, out, status), Lookup::Found);
  EXPECT_EQ(out.realPayload(), 1);  // the local took it
}

// Inside module M, a bare X resolves to the declared global M.X before any local could be created,
// so the frame stays empty. THIS.X reads that same global, and code outside the module reaches it
// by the full name.
TEST(Store, ModuleCodeReachesQualifiedGlobals) {
  Store s;
  s.declareGlobal(u"M.X");
  s.frame.moduleName = u"M";
  ASSERT_TRUE(s.put(u"X", n(3)).isOk());
  EXPECT_EQ(s.frame.variableCount(), 0);
  Value out;
  Status status = Status::ok();
  ASSERT_EQ(s.get(u"THIS.X", out, status), Lookup::Found);
  EXPECT_EQ(out.realPayload(), 3);
  Frame outside;
  NameSite site(u"M.X");
  ASSERT_EQ(readVariable(outside, s.globals, site, u"M.X", u"M.X", {}, out, status), Lookup::Found);
  EXPECT_EQ(out.realPayload(), 3);
}

// One NameSite is shared by two frames in which V sits in different slots: slot 0 in a and slot 1
// in b. The reads prove that whatever the site remembers from one frame does not send the other
// frame to the wrong slot.
TEST(Store, SiteHintsSurviveOtherFrames) {
  Store s;
  NameSite site(u"V");
  Frame a, b;
  ASSERT_TRUE(assignVariable(a, s.globals, site, u"V", u"V", {}, n(1)).isOk());
  NameSite w(u"W");  // b gets another variable first: V has slot 1 there
  ASSERT_TRUE(assignVariable(b, s.globals, w, u"W", u"W", {}, n(0)).isOk());
  ASSERT_TRUE(assignVariable(b, s.globals, site, u"V", u"V", {}, n(2)).isOk());
  Value out;
  Status status = Status::ok();
  ASSERT_EQ(readVariable(a, s.globals, site, u"V", u"V", {}, out, status), Lookup::Found);
  EXPECT_EQ(out.realPayload(), 1);
  ASSERT_EQ(readVariable(b, s.globals, site, u"V", u"V", {}, out, status), Lookup::Found);
  EXPECT_EQ(out.realPayload(), 2);
}

// A has upper bound 1, so index 2 is out of range. The lookup still reports Found, but it fills
// status with the message and sets the frame's errorFlag.
TEST(Store, FailedReadsSetTheErrorFlag) {
  Store s;
  ASSERT_TRUE(declareVariable(s.frame, intern(u"A"), std::vector<int64_t>{1}).isOk());
  Value out;
  Status status = Status::ok();
  ASSERT_EQ(s.get(u"A", out, status, {n(2)}), Lookup::Found);
  EXPECT_EQ(status.message(), u"It exceeded array: A");
  EXPECT_TRUE(s.frame.errorFlag);
}

// An index on a name with no array declaration fails, whether an index is passed or
// options.indexed marks the write as indexed with none given. With noCreate, assigning an unknown
// name fails instead of creating it. None of the three leaves a local behind.
TEST(Store, AssignmentToUndeclaredArray) {
  Store s;
  Status st = s.put(u"Q", n(1), {n(0)});
  EXPECT_EQ(st.message(), u"Q: Array without declaration");
  AssignOptions empty;
  empty.indexed = true;
  EXPECT_EQ(s.put(u"Q", n(1), {}, empty).message(), u"Q: Array without declaration");
  AssignOptions noCreate;
  noCreate.noCreate = true;
  EXPECT_TRUE(s.put(u"R", n(1), {}, noCreate).failed());
  EXPECT_EQ(s.frame.variableCount(), 0);
}

// With abortFlag set, put reports success yet stores nothing.
TEST(Store, AbortingFrameAssignsNothing) {
  Store s;
  s.frame.abortFlag = true;
  ASSERT_TRUE(s.put(u"X", n(1)).isOk());
  EXPECT_EQ(s.frame.variableCount(), 0);
}

// Written under key "a" and read back under "A", both giving 1, so this table matches keys
// regardless of case. A write with two indices is rejected.
TEST(Store, HashTablesThroughNames) {
  Store s;
  s.frame.addHashTable(u"H", false, false);
  ASSERT_TRUE(s.put(u"H", n(1), {Value::text(u"a")}).isOk());
  Value out;
  Status status = Status::ok();
  ASSERT_EQ(s.get(u"H", out, status, {Value::text(u"A")}), Lookup::Found);
  EXPECT_EQ(out.realPayload(), 1);
  EXPECT_EQ(s.put(u"H", n(0), {n(1), n(2)}).message(), u"Invalid writing in HASHTBL: H");
  // Assigning kHashRemoveAll to the bare table name empties the table instead of storing a number.
  ASSERT_TRUE(s.put(u"H", Value::number(kHashRemoveAll)).isOk());
  EXPECT_EQ(s.frame.hashTable(0).size(), 0u);
  EXPECT_EQ(s.frame.variableCount(), 0);  // HASH_REMOVEALL made no variable
  EXPECT_EQ(s.get(u"H", out, status), Lookup::NotFound);  // a table is no plain name
}

// The braces release the lock on the global store before put and get go through that same store.
TEST(Store, GlobalHashTables) {
  Store s;
  {
    auto locked = s.globals.lock();
    locked.frame().addHashTable(u"GH", true, false);
  }
  ASSERT_TRUE(s.put(u"GH", Value::text(u"v"), {Value::text(u"k")}).isOk());
  Value out;
  Status status = Status::ok();
  ASSERT_EQ(s.get(u"GH", out, status, {Value::text(u"k")}), Lookup::Found);
  EXPECT_EQ(out.textPayload(), u"v");
  // A key that differs only in case is found with an empty value, not reported NotFound: this
  // table compares keys with case, and a missing key reads as empty.
  ASSERT_EQ(s.get(u"GH", out, status, {Value::text(u"K")}), Lookup::Found);
  EXPECT_TRUE(out.isEmpty());  // case-care
}

// The entries are inserted as b, a, list, yet position 0 gives key "a" and position 1 gives value
// 2, so positions follow key order rather than insertion order. Valid positions are 0 to 2, so 3
// and -1 are out of range. A numeric second index works only on a list value. Each error message
// quotes the reference text passed in, whatever the actual index.
TEST(Store, HashSelectorTable) {
  HashTable table(false, true);
  table.put(u"b", n(2));
  table.put(u"a", n(1));
  table.put(u"list", makeList({n(7), n(8)}));
  struct Case { std::vector<Value> at; bool ok; Value expect; const char16_t* message; } cases[] = {
      {{Value::text(u"a")}, true, n(1), u""},
      {{Value::text(u"zz")}, true, Value(), u""},
      {{n(0), n(kHashKey)}, true, Value::text(u"a"), u""},
      {{n(1), n(kHashVal)}, true, n(2), u""},
      {{n(3), n(kHashKey)}, false, Value(), u"H[3, HASH_KEY]: It is outside the range"},
      {{n(-1), n(kHashKey)}, false, Value(), u"H[3, HASH_KEY]: It is outside the range"},
      {{Value::text(u"a"), n(kHashExists)}, true, Value::boolean(true), u""},
      {{Value::text(u"q"), n(kHashExists)}, true, Value::boolean(false), u""},
      {{Value::text(u"list"), n(1)}, true, n(8), u""},
      {{Value::text(u"a"), n(1)}, false, Value(), u"H[3, HASH_KEY]: Specified is wrong"},
      {{Value::text(u"list"), n(5)}, false, Value(), u"GetValue:Variant or safe array index out of bounds"},
      {{Value::text(u"a"), Value::text(u"x")}, false, Value(), u"H[3, HASH_KEY]: Specified is wrong"},
      {{n(1), n(2), n(3)}, false, Value(), u"H[3, HASH_KEY]: Specified is wrong"},
  };
  for (const auto& c : cases) {
    Value out;
    Status s = readHashElement(table, u"H[3, HASH_KEY]", c.at, out);
    ASSERT_EQ(s.isOk(), c.ok) << toUtf8(s.message());
    if (!c.ok) {
      EXPECT_EQ(s.message(), c.message);
      continue;
    }
    // Compares the kind code first, then the payload by kind; an expected empty Value is checked
    // by code alone.
    EXPECT_EQ(out.code(), c.expect.code());
    if (out.isDouble()) {
      EXPECT_EQ(out.realPayload(), c.expect.realPayload());
    } else if (out.isText()) {
      EXPECT_EQ(out.textPayload(), c.expect.textPayload());
    } else if (out.is(Kind::Boolean)) {
      EXPECT_EQ(out.integerPayload(), c.expect.integerPayload());
    }
  }
  Value out;
  // kHashRemove with key "A" removes "a" and returns 1; the repeat finds nothing and returns 0,
  // leaving 2 of the 3 entries.
  ASSERT_TRUE(readHashElement(table, u"H", std::vector<Value>{Value::text(u"A"), n(kHashRemove)}, out).isOk());
  EXPECT_EQ(out.integerPayload(), 1);
  ASSERT_TRUE(readHashElement(table, u"H", std::vector<Value>{Value::text(u"A"), n(kHashRemove)}, out).isOk());
  EXPECT_EQ(out.integerPayload(), 0);
  EXPECT_EQ(table.size(), 2u);
}

TEST(Store, AppendToTextInPlace) {
  Store s;
  ASSERT_TRUE(s.put(u"S", Value::text(u"x")).isOk());
  NameSite site(u"S");
  // S is the only local, so variable(0) below is S.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(appendToText(s.frame, s.globals, site, u"S", u"a"), Lookup::Found);
  const Value& held = s.frame.variable(0).value;
  EXPECT_EQ(held.textPayload().size(), 1001u);
  Value copy = held;  // shared now: the next append copies once
  ASSERT_EQ(appendToText(s.frame, s.globals, site, u"S", u"b"), Lookup::Found);
  // The copy still holds 1001 characters, so the append went to a fresh payload rather than
  // writing through the shared one.
  EXPECT_EQ(copy.textPayload().size(), 1001u);
  EXPECT_EQ(s.frame.variable(0).value.textPayload().size(), 1002u);
  ASSERT_TRUE(s.put(u"N", n(1)).isOk());
  NameSite number(u"N");
  // A variable that holds a number is not appended to; the call reports NotFound.
  EXPECT_EQ(appendToText(s.frame, s.globals, number, u"N", u"a"), Lookup::NotFound);
}

}  // namespace
}  // namespace vorn
