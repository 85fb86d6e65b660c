// File-system seam. Paths are Windows paths on both sides; the POSIX side maps
// them onto the Linux tree the way Wine's Z: drive does, without regard to case.
// A path holding a NUL names no file on either side (namesNoFile in
// platform/path_text.h).
#pragma once
#include <cstdint>
#include "platform/text.h"

namespace vorn::platform {

enum class FileFailure { None, NotFound, Sharing, Denied, OutOfMemory, Other };

struct FileError {
  FileFailure kind = FileFailure::None;
  Text message;  // the system's own text, for the user
  explicit operator bool() const { return kind != FileFailure::None; }
};

bool fileExists(TextView path);       // a file, not a folder
bool directoryExists(TextView path);

// Reads the whole file, opening it without denying other processes access.
FileError readFileBytes(TextView path, Bytes& out);
// Makes the file hold exactly `bytes`, or leaves it as it was: the bytes go
// to a new file beside it, which takes its place only once written whole, so
// a full disk never leaves a file cut short. Every writer that rewrites a
// whole file goes through here. A read-only file or a folder fails with
// FileFailure::Denied, a file held elsewhere without sharing with Sharing;
// a link is followed and the file's attributes are kept.
FileError replaceFileBytes(TextView path, std::string_view bytes);

struct FileStamp {
  bool exists = false;
  int64_t modified = 0;  // in the system's own units; only compared for equality
  int64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(TextView path);

bool deleteFile(TextView path);
bool copyFileNoOverwrite(TextView from, TextView to);
bool createDirectories(TextView path);

Text fullPath(TextView path);  // absolute, normalised, in Windows form
Text currentDirectory();       // without a trailing backslash
bool setCurrentDirectory(TextView path);

Text programPath();            // full path of the running executable
Text appDataDirectory();       // roaming application data, no trailing backslash
Text windowsDirectory();
Text systemDirectory();

}  // namespace vorn::platform
