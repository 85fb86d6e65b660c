// The file family's registration table and its end-of-run clean-up.
#include "builtins/files/file_functions.h"
#include "builtins/files/file_table.h"

namespace vorn::builtins::files {

namespace {
constexpr FamilyEntry kRows[] = {
    {BuiltinId::Fopen, fopenFile},         {BuiltinId::Fclose, fcloseFile},     {BuiltinId::Fget, fgetFile},
    {BuiltinId::Fput, fputFile},           {BuiltinId::Fdelline, fdellineFile}, {BuiltinId::Getdir, getdirFolder},
    {BuiltinId::Deletefile, deleteFiles},  {BuiltinId::Readini, readIni},       {BuiltinId::Writeini, writeIni},
    {BuiltinId::Deleteini, deleteIni},
};
}  // namespace

const FamilyTable kFileFunctions = kRows;

void releaseAllFiles() { fileTable().releaseAll(); }

}  // namespace vorn::builtins::files
