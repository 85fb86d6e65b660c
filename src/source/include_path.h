// How a CALL names a file: its trailing argument list, the default extension,
// the canonical path that identifies the file, and the include name under
// which the file is wrapped and called.
#pragma once
#include "platform/text.h"

namespace vorn {

struct CallTarget {
  Text file;       // the file expression
  Text arguments;  // the trailing "(...)" group, or empty
};

// Splits off the parenthesised group that ends the expression (outside
// quotes), when something other than an operator stands before it.
CallTarget splitCallArguments(TextView expression);

// Appends ".VRN" when the file name holds no ".VRN" in any case.
Text withScriptExtension(TextView path);

// Canonical full path, case as written. A relative path resolves against
// `directory`, or the process's current directory when that is empty.
Text resolveIncludePath(TextView path, TextView directory);

// The canonical path upper-cased, with ! , + = ( ) of its directory part made
// full-width so that the name can stand as a procedure name in a statement.
Text includeNameOf(TextView canonicalPath);

}  // namespace vorn
