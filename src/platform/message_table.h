// Bilingual message tables: one row per message id, in id order, each with
// its English and Japanese text. The language switch picks the text.
#pragma once
#include <cstddef>
#include "platform/language.h"
#include "platform/text.h"

namespace vorn {

template <typename Id>
struct MessageRow {
  Id id;
  const char16_t* english;
  const char16_t* japanese;
  TextView in(Language language) const {
    return language == Language::Japanese ? japanese : english;
  }
};

// True when every row stands at the position of its id (check it with a
// static_assert next to the table).
template <typename Id, size_t N>
constexpr bool rowsFollowIds(const MessageRow<Id> (&rows)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (static_cast<size_t>(rows[i].id) != i) return false;
  return true;
}

// The pattern with "%1" and "%2" replaced in one pass, so an argument that
// holds "%2" stays as written.
Text fillMessage(TextView pattern, TextView first = {}, TextView second = {});

}  // namespace vorn
