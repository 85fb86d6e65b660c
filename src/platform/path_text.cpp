// Cutting path texts.
#include "platform/path_text.h"

namespace vorn {

// Both separators count, so a path mixing "\" and "/" still cuts at whichever comes last.
size_t lastPathSeparator(TextView path) { return path.find_last_of(u"\\/"); }

Text directoryOf(TextView path) {
  size_t cut = lastPathSeparator(path);
  if (cut == TextView::npos) return {};
  // Only a separator at index 2 after a colon is a root; "C:b" has no separator and gives the
  // empty text.
  if (cut == 2 && path[1] == u':') return Text(path.substr(0, 3));
  return Text(path.substr(0, cut));
}

bool namesNoFile(TextView path) { return path.find(u'\0') != TextView::npos; }

TextView fileNameOf(TextView path) {
  size_t cut = lastPathSeparator(path);
  // A path ending in a separator gives an empty name.
  return cut == TextView::npos ? path : path.substr(cut + 1);
}

}  // namespace vorn
