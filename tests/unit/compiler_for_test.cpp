// FOR headers: TO and STEP are words, not substrings.
#include <gtest/gtest.h>

#include "compiler/loop_header.h"
#include "compiler_test_support.h"

namespace vorn::compiler::test {
namespace {

// TO and STEP split the header only as whole words outside quotes, brackets and call parentheses.
// Names such as STEPS, PHOTO, TOTAL and N_TO stay whole. Parts keep their spaces as written, so
// the start is " 1 ", and a missing STEP gives "1". TO still splits when followed directly by "(".
TEST(ForHeader, CountingPartsTable) {
  struct Case {
    const char16_t* header;
    const char16_t* variable;
    const char16_t* start;
    const char16_t* end;
    const char16_t* step;
  } cases[] = {
      {u"I = 1 TO 10", u"I", u" 1 ", u"10", u"1"},
      {u"I = 1 TO 10 STEP 2", u"I", u" 1 ", u"10", u" 2"},
      {u"I = 3 TO 1 STEP -1", u"I", u" 3 ", u"1", u" -1"},
      {u"I = 1 TO STEPS", u"I", u" 1 ", u"STEPS", u"1"},
      {u"I = PHOTO TO 5", u"I", u" PHOTO ", u"5", u"1"},
      {u"I = TOTAL TO STEPS STEP STEPSIZE", u"I", u" TOTAL ", u"STEPS", u" STEPSIZE"},
      {u"I = A[\"TO\"] TO LEN(\" STEP \") STEP 1", u"I", u" A[\"TO\"] ", u"LEN(\" STEP \")", u" 1"},
      {u"I = F(X TO Y) TO 5", u"I", u" F(X TO Y) ", u"5", u"1"},
      {u"I = 1 TO(N)", u"I", u" 1 ", u"(N)", u"1"},
      {u"I = 1 TO N_TO", u"I", u" 1 ", u"N_TO", u"1"},
      {u"ARR[0] = 1 TO 2", u"ARR[0]", u" 1 ", u"2", u"1"},
  };
  for (const auto& c : cases) {
    auto parsed = parseCountingFor(c.header);
    // get_if gives null when the header parsed to the other alternative, so the ASSERT stops
    // before parts is dereferenced.
    const auto* parts = std::get_if<ForCountParts>(&parsed);
    ASSERT_NE(parts, nullptr) << narrow(c.header);
    EXPECT_EQ(narrow(parts->variable), narrow(c.variable)) << narrow(c.header);
    EXPECT_EQ(narrow(parts->start), narrow(c.start)) << narrow(c.header);
    EXPECT_EQ(narrow(parts->end), narrow(c.end)) << narrow(c.header);
    EXPECT_EQ(narrow(parts->step), narrow(c.step)) << narrow(c.header);
  }
}

// The headers are statements 1, 3 and 5, with each NEXT after them. The IN inside the quoted text
// does not split the collection.
TEST(ForHeader, CompiledTextsOfBothForms) {
  CompileResult result = compile(mainFile({u"FOR I = 1 TO STEPS", u"NEXT", u"FOR I = PHOTO TO 5 STEP 2",
                                           u"NEXT", u"FOR X IN SPLIT(\"A IN B\")", u"NEXT"}));
  EXPECT_EQ(result.program.kinds.at(1), StatementKind::ForCount);
  EXPECT_EQ(statementOf(result, 1), u"I` 1 `STEPS`1`1");
  EXPECT_EQ(statementOf(result, 3), u"I` PHOTO `5` 2`1");
  EXPECT_EQ(result.program.kinds.at(5), StatementKind::ForIn);
  EXPECT_EQ(statementOf(result, 5), u"X`SPLIT(\"A IN B\")`1");
  EXPECT_EQ(std::get<ForInParts>(result.program.parts.at(5)).collection, u"SPLIT(\"A IN B\")");
}

// An = that is only inside quotes leaves the header as a collection loop.
TEST(ForHeader, EqualsInsideQuotesMakesACollectionLoop) {
  CompileResult result = compile(mainFile({u"FOR S IN \"A=B\"", u"NEXT"}));
  EXPECT_EQ(result.program.kinds.at(1), StatementKind::ForIn);
  EXPECT_EQ(statementOf(result, 1), u"S`\"A=B\"`1");
}

}  // namespace
}  // namespace vorn::compiler::test
