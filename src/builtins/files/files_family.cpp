// The file family's registration table and its end-of-run clean-up.
#include "builtins/files/drop_file.h"
#include "builtins/files/file_functions.h"
#include "builtins/files/file_table.h"

namespace vorn::builtins::files {

namespace {
constexpr FamilyEntry kRows[] = {
    {BuiltinId::Fopen, fopenFile},         {BuiltinId::Fclose, fcloseFile},     {BuiltinId::Fget, fgetFile},
    {BuiltinId::Fput, fputFile},           {BuiltinId::Fdelline, fdellineFile}, {BuiltinId::Getdir, getdirFolder},
    {BuiltinId::Deletefile, deleteFiles},  {BuiltinId::Readini, readIni},       {BuiltinId::Writeini, writeIni},
    {BuiltinId::Deleteini, deleteIni},     {BuiltinId::Dropfile, dropFile},
};
}  // namespace

void releaseAllFiles() { fileTable().releaseAll(); }

// Files a run left open are freed unwritten, so the next run has every slot.
const FamilyDescriptor kFileFamily = {kRows, nullptr, releaseAllFiles};

}  // namespace vorn::builtins::files
