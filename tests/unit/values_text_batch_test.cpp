// Texts made in a batch are ordinary text Values: equal to the pieces,
// shared and written like any other, alive after the batch and after the
// rest of their block is gone.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "values/text_batch.h"

namespace vorn {
namespace {

Text pieceText(size_t k) { return Text(k % 13, char16_t(u'a' + k % 26)) + Text(1, char16_t(u'0' + k % 10)); }

TEST(TextBatch, MakesTheTextsOfTheirPieces) {
  struct Case {
    const char* name;
    size_t expected;  // what the batch is told
    size_t made;
  } cases[] = {
      {"as many as told", 5, 5},
      {"fewer than told", 10, 3},
      {"more than told", 2, 7},
      {"several blocks", TextBatch::kBlockBoxes * 2 + 3, TextBatch::kBlockBoxes * 2 + 3},
      {"none told", 0, 4},
  };
  for (const Case& c : cases) {
    std::vector<Value> texts;
    {
      TextBatch batch(c.expected);
      for (size_t k = 0; k < c.made; ++k) texts.push_back(batch.make(pieceText(k)));
    }
    ASSERT_EQ(texts.size(), c.made) << c.name;
    for (size_t k = 0; k < c.made; ++k) {
      EXPECT_EQ(texts[k].code(), Value::text(u"x").code()) << c.name;
      EXPECT_EQ(texts[k].textPayload(), pieceText(k)) << c.name << " " << k;
    }
  }
}

TEST(TextBatch, AnEmptyPieceHoldsNoBox) {
  TextBatch batch(2);
  Value empty = batch.make(u"");
  EXPECT_TRUE(empty.isText());
  EXPECT_EQ(empty.payloadAddress(), nullptr);
  EXPECT_EQ(batch.make(u"b").textPayload(), u"b");
}

TEST(TextBatch, TextsOutliveTheirNeighbours) {
  // One text kept from a long batch, in whatever order the others go.
  const size_t block = TextBatch::kBlockBoxes;
  for (size_t kept : {size_t(0), block / 2, block - 1, block, block + 9}) {
    Value survivor;
    {
      std::vector<Value> texts;
      TextBatch batch(TextBatch::kBlockBoxes + 10);
      for (size_t k = 0; k < TextBatch::kBlockBoxes + 10; ++k) texts.push_back(batch.make(pieceText(k)));
      survivor = texts.at(kept);
      for (size_t k = texts.size(); k-- > 0;) texts[k] = Value();
    }
    EXPECT_EQ(survivor.textPayload(), pieceText(kept));
    EXPECT_TRUE(survivor.payloadUnique());
  }
}

TEST(TextBatch, TextsAreSharedAndWrittenAsAnyText) {
  TextBatch batch(3);
  Value a = batch.make(u"one");
  Value b = a;
  EXPECT_FALSE(a.payloadUnique());
  b.appendText(u"+");  // copies the shared text once
  EXPECT_EQ(a.textPayload(), u"one");
  EXPECT_EQ(b.textPayload(), u"one+");
  EXPECT_NE(a.payloadAddress(), b.payloadAddress());
  const void* box = a.payloadAddress();
  a.appendText(u"!");  // alone again: grows where it is
  EXPECT_EQ(a.payloadAddress(), box);
  EXPECT_EQ(a.textPayload(), u"one!");
  Value c = batch.make(u"two");
  Value d = std::move(c);
  c = d;
  d = Value();
  EXPECT_EQ(c.textPayload(), u"two");
}

}  // namespace
}  // namespace vorn
