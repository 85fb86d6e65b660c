// The shortcuts of repeated lookups: a parsed expression read again after
// the store changed under its name sites, the parse cache and the symbol
// table asked again from a reused buffer. Each must answer what a fresh
// lookup answers.
#include <gtest/gtest.h>
#include <functional>
#include <thread>
#include "platform/language.h"
#include "values/convert.h"
#include "values/declare.h"
#include "values/evaluator.h"
#include "values/expression_cache.h"
#include "values/expression_parser.h"
#include "values/store_seams.h"

namespace vorn {
namespace {

class Reports : public ErrorReporter {
 public:
  void report(TextView message) override { messages.push_back(toUtf8(message)); }
  std::vector<std::string> messages;
};

class SiteCache : public ::testing::Test {
 public:
  SiteCache() { setUiLanguage(Language::English); }

  // The value as text, or "fail: message".
  std::string eval(const Expression& e, Frame& frame) {
    FrameEvalView view(frame);
    StoreVariables variables(frame, globals);
    StoreConstants constants(frame, globals);
    EvalContext context{view, variables, constants, calls, members, reports, {}};
    Value out;
    reports.messages.clear();
    if (!evaluate(e, context, false, out)) return "fail: " + (reports.messages.empty() ? "" : reports.messages[0]);
    Text t;
    return toText(out, t) ? toUtf8(t) : "kind " + std::to_string(out.code());
  }

  void set(Frame& frame, const char16_t* name, Value v) {
    NameSite site(name);
    ASSERT_TRUE(assignVariable(frame, globals, site, name, name, {}, v).isOk());
  }

  void setGlobal(const char16_t* name, Value v) {
    auto locked = globals.lock();
    locked.frame().variable(locked.frame().slotOrAdd(intern(name))).value = std::move(v);
  }

  GlobalStore globals;
  NoCalls calls;
  NoMembers members;
  Reports reports;
};

// Each case: an expression read once (its sites learn their slots), a change
// to the store, then the same parsed expression read again: it must give
// what a freshly parsed copy gives.
TEST_F(SiteCache, ReadAfterTheStoreChangedMatchesAFreshRead) {
  struct Case {
    const char* name;
    const char16_t* text;
    std::function<void(SiteCache&, Frame&)> before, change;
    const char* expected;
  };
  const Case cases[] = {
      {"local scalar assigned again", u"X + 1",
       [](SiteCache& t, Frame& f) { t.set(f, u"X", Value::number(1)); },
       [](SiteCache& t, Frame& f) { t.set(f, u"X", Value::number(41)); }, "42"},
      {"local scalar becomes text", u"X",
       [](SiteCache& t, Frame& f) { t.set(f, u"X", Value::number(1)); },
       [](SiteCache& t, Frame& f) { t.set(f, u"X", Value::text(u"abc")); }, "abc"},
      {"local scalar declared as an array", u"X",
       [](SiteCache& t, Frame& f) { t.set(f, u"X", Value::number(1)); },
       [](SiteCache&, Frame& f) {
         const int64_t upper[] = {2};
         ASSERT_TRUE(declareVariable(f, intern(u"X"), upper).isOk());
       },
       nullptr},
      {"local hash table, then a global variable of the same name", u"H[0]",
       [](SiteCache& t, Frame& f) {
         f.addHashTable(u"H", false, false);
         Value key = Value::number(0);
         NameSite site(u"H");
         ASSERT_TRUE(assignVariable(f, t.globals, site, u"H", u"H[0]", {&key, 1}, Value::text(u"local")).isOk());
       },
       [](SiteCache& t, Frame&) { t.setGlobal(u"H", makeList({Value::text(u"global")})); }, "global"},
      {"global variable, then the global store cleared", u"G",
       [](SiteCache& t, Frame&) { t.setGlobal(u"G", Value::number(7)); },
       [](SiteCache& t, Frame&) {
         t.globals.lock().frame().clearStore();
         t.setGlobal(u"OTHER", Value::number(1));
         t.setGlobal(u"G", Value::number(8));
       },
       "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    globals.clear();
    Frame frame;
    c.before(*this, frame);
    auto cached = parseExpression(c.text);
    (void)eval(*cached, frame);
    c.change(*this, frame);
    std::string fresh = eval(*parseExpression(c.text), frame);
    EXPECT_EQ(eval(*cached, frame), fresh);
    if (c.expected) {
      EXPECT_EQ(fresh, c.expected);
    }
  }
}

// One parsed function body read in two activations: the slot one frame
// taught the site holds another name in the next frame.
TEST_F(SiteCache, SiteReadInAnotherFrameFindsThatFramesVariable) {
  auto e = parseExpression(u"K * 2");
  Frame first, second;
  set(first, u"K", Value::number(1));
  set(second, u"OTHER", Value::number(100));
  set(second, u"K", Value::number(5));
  EXPECT_EQ(eval(*e, first), "2");
  EXPECT_EQ(eval(*e, second), "10");
  EXPECT_EQ(eval(*e, first), "2");
}

// An assignment through a site that missed the globals once must see a
// global variable added afterwards, not the local hash table it wrote before.
TEST_F(SiteCache, AssignmentSeesAGlobalAddedAfterAMiss) {
  Frame frame;
  frame.addHashTable(u"H", false, false);
  NameSite site(u"H");
  Value key = Value::number(0);
  ASSERT_TRUE(assignVariable(frame, globals, site, u"H", u"H[0]", {&key, 1}, Value::text(u"a")).isOk());
  setGlobal(u"H", makeList({Value::text(u"old")}));
  ASSERT_TRUE(assignVariable(frame, globals, site, u"H", u"H[0]", {&key, 1}, Value::text(u"new")).isOk());
  auto locked = globals.lock();
  Frame& global = locked.frame();
  EXPECT_EQ(global.variable(global.findSlot(intern(u"H"))).value.arrayPayload().at(0).textPayload(), u"new");
  EXPECT_EQ(frame.hashTable(0).find(u"0")->textPayload(), u"a");
}

// A miss remembered against one run's globals says nothing about another
// run's, even when both changed their globals equally often.
TEST_F(SiteCache, MissInOneStoreDoesNotHideAnotherStoresGlobal) {
  GlobalStore other;
  {
    auto locked = other.lock();
    locked.frame().variable(locked.frame().slotOrAdd(intern(u"H"))).value = makeList({Value::text(u"old")});
  }
  {
    auto locked = globals.lock();
    locked.frame().slotOrAdd(intern(u"UNRELATED"));
  }
  Frame frame;
  frame.addHashTable(u"H", false, false);
  NameSite site(u"H");
  Value key = Value::number(0);
  ASSERT_TRUE(assignVariable(frame, globals, site, u"H", u"H[0]", {&key, 1}, Value::text(u"a")).isOk());
  ASSERT_TRUE(assignVariable(frame, other, site, u"H", u"H[0]", {&key, 1}, Value::text(u"new")).isOk());
  auto locked = other.lock();
  Frame& global = locked.frame();
  EXPECT_EQ(global.variable(global.findSlot(intern(u"H"))).value.arrayPayload().at(0).textPayload(), u"new");
  EXPECT_EQ(frame.hashTable(0).find(u"0")->textPayload(), u"a");
}

// The parse cache and the symbol table remember recent answers by the
// text's address; a buffer reused for another text must not get the old one.
TEST(RecentLookups, ReusedBufferGetsItsOwnAnswer) {
  ExpressionCache cache;
  char16_t buffer[] = u"A + 1";
  TextView view(buffer, 5);
  EXPECT_EQ(cache.get(view).text, u"A + 1");
  buffer[4] = u'2';
  EXPECT_EQ(cache.get(view).text, u"A + 2");
  buffer[0] = u'B';
  buffer[4] = u'1';
  EXPECT_EQ(cache.get(view).text, u"B + 1");
  cache.clear();
  EXPECT_EQ(cache.get(view).text, u"B + 1");
  EXPECT_EQ(cache.size(), 1u);

  char16_t name[] = u"SITE_CACHE_ONE";
  Symbol one = intern(name);
  name[11] = u'T';  // SITE_CACHE_TNE
  Symbol other = intern(name);
  EXPECT_NE(one, other);
  EXPECT_EQ(symbolName(other), u"SITE_CACHE_TNE");
  name[11] = u'o';  // the first name in another case
  EXPECT_EQ(intern(name), one);
  EXPECT_EQ(SymbolTable::instance().find(name), one);
}

TEST(RecentLookups, OtherThreadsGetTheSameSymbols) {
  const char16_t* names[] = {u"THREAD_NAME_A", u"thread_name_b", u"Thread_Name_A"};
  Symbol here[3], there[3];
  for (int i = 0; i < 3; ++i) here[i] = intern(names[i]);
  std::thread([&] {
    for (int i = 0; i < 3; ++i) there[i] = intern(names[i]);
  }).join();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(here[i], there[i]) << toUtf8(names[i]);
  EXPECT_EQ(here[0], here[2]);
}

}  // namespace
}  // namespace vorn
