// The file family's messages, English and Japanese.
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::builtins::files {

enum class FileMessage : uint8_t {
  TooManyArgument,  // FOPEN, FCLOSE, FDELLINE with three arguments, DELETEFILE with two
  OpenLimit,        // + the limit: every slot in use
  OpenMode,         // FOPEN mode without read, exclusive or write flag
  CannotWriteIn,    // path + : FCLOSE could not write the file
  BadFileId,        // FPUT to an ID that names no open file
  NotWritable,      // + path: FPUT to a file opened without a write flag
  LineTooLarge,     // + the number: FPUT to a line or column far beyond the end
  DropFailed,       // + the system's message: DROPFILE's shell or drag failed
};

Text fileMessage(FileMessage id, TextView detail = {});
Text fileMessage(FileMessage id, bool japanese, TextView detail);

}  // namespace vorn::builtins::files
