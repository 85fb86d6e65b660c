// Index parsing of references.
#include "values/reference.h"

namespace vorn {

bool splitReference(TextView reference, ReferenceParts& parts) {
  parts.indices.clear();
  parts.indexed = !reference.empty() && reference.back() == u']';
  if (!parts.indexed) {
    parts.base = reference;
    return true;
  }
  size_t open = reference.find(u'[');
  if (open == TextView::npos) return false;
  parts.base = reference.substr(0, open);

  // Walk the index part: depth counts brackets and parentheses together;
  // at depth 1, a ',' or a "][" ends one index.
  int depth = 0;
  bool quoted = false;
  size_t start = open + 1;
  for (size_t i = open; i < reference.size(); ++i) {
    char16_t c = reference[i];
    if (quoted) {
      if (c == u'"') quoted = false;
      continue;
    }
    switch (c) {
      case u'"':
        quoted = true;
        break;
      case u'[': case u'(':
        if (depth++ == 0) start = i + 1;
        break;
      case u')':
        if (--depth < 1) return false;
        break;
      case u']':
        if (--depth < 0) return false;
        if (depth == 0) {
          parts.indices.push_back(reference.substr(start, i - start));
          // Only "][" may follow a closed index, or the end.
          if (i + 1 < reference.size() && reference[i + 1] != u'[') return false;
        }
        break;
      case u',':
        if (depth == 1) {
          parts.indices.push_back(reference.substr(start, i - start));
          start = i + 1;
        }
        break;
      default:
        break;
    }
  }
  return depth == 0 && !quoted;
}

}  // namespace vorn
