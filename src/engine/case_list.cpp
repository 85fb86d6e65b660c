/*
 * Cuts a CASE list into its items at top-level commas.
 */
#include "engine/case_list.h"

namespace vorn::engine {

std::vector<TextView> splitCaseList(TextView list) {
  std::vector<TextView> items;
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    char16_t c = list[i];
    // A quote flips the quoted state, so `1, F(2, 3), "x,y"` gives three items: "1", " F(2, 3)"
    // and ` "x,y"`.
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'(' || c == u'[') ++depth;
    if (c == u')' || c == u']') --depth;
    if (c == u',' && depth == 0) {
      items.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last item is always pushed, so an empty list gives one empty item.
  items.push_back(list.substr(start));
  return items;
}

}  // namespace vorn::engine
