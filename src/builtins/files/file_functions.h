// The bodies of the file family and its registration table.
#pragma once
#include "builtins/dispatch.h"

namespace vorn::builtins::files {

Status fopenFile(BuiltinCall& call, Value& result);
Status fcloseFile(BuiltinCall& call, Value& result);
Status fgetFile(BuiltinCall& call, Value& result);
Status fputFile(BuiltinCall& call, Value& result);
Status fdellineFile(BuiltinCall& call, Value& result);
Status getdirFolder(BuiltinCall& call, Value& result);
Status deleteFiles(BuiltinCall& call, Value& result);
Status readIni(BuiltinCall& call, Value& result);
Status writeIni(BuiltinCall& call, Value& result);
Status deleteIni(BuiltinCall& call, Value& result);

// Every function above, by identifier.
extern const FamilyDescriptor kFileFamily;

// Frees every file slot without writing, as the end of a run does.
void releaseAllFiles();

}  // namespace vorn::builtins::files
