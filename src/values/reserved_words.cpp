// The reserved-word check.
#include "values/reserved_words.h"
#include <string_view>
#include "values/frame_names.h"
#include "values/messages.h"
#include "values/predefined_names.h"

namespace vorn {

namespace {
// These are the language's own words. The predefined names and the frame names are checked after
// them rather than being listed here.
constexpr std::u16string_view kLanguageWords[] = {u"TRUE", u"FALSE", u"RESULT", u"AND",
                                                  u"OR",   u"XOR",   u"MOD"};
}  // namespace

bool isReservedWord(TextView name) {
  for (std::u16string_view word : kLanguageWords)
    if (equalsIgnoreAsciiCase(name, word)) return true;
  // A name is reserved if any of the three sources knows it.
  return isPredefinedName(name) || findFrameName(name).has_value();
}

Status checkReservedWord(TextView name) {
  if (!isReservedWord(name)) return Status::ok();
  // The failure is catchable and carries the name in its message, so a TRY around the declaration
  // can catch it.
  return Status::failure(messageText(Message::ReservedWord, name));
}

}  // namespace vorn
