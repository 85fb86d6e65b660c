// GETACTIVEOLEOBJ's choices that need no system: which way a ProgID takes,
// how a title is cleaned before it is compared, and which match is taken.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::com {

enum class ActiveWay : uint8_t {
  ShellWindows,      // no ProgID: every window of the shell
  InternetExplorer,  // the shell's windows of the browser only
  Office,            // Excel, Access or Word with a title: recent files
  Edge,              // the browser's document windows
  Running,           // any other: the running object table
};

// `progId` upper case; Office only when a title is given.
ActiveWay activeWay(TextView progId, bool hasTitle);

// The title upper case, the browser's caption tails removed, trimmed.
Text cleanTitle(TextView title);

// The Office application's caption parts removed ("MICROSOFT EXCEL - X",
// "X - MICROSOFT WORD"), trimmed.
Text officeTitle(TextView cleanedTitle);

// Whether a window's text (any case) contains the cleaned title; every
// window matches an empty title.
bool titleMatches(TextView windowText, TextView cleanedTitle);

// The file name of a path (after the last "\" or "/").
TextView fileNameOf(TextView path);

// Of `matches` found in order, the one to take: the n-th for a positive
// occurrence, else the last. -1 when there is none.
int64_t chosenMatch(int64_t matches, int64_t occurrence);

}  // namespace vorn::builtins::com
