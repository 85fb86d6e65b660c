// The script reader: turns a script file and every file it includes through
// CALL into the one flat list of normal-form lines the compiler reads.
//
// Layout of the list after a successful load:
//   PROCEDURE __MAIN__()
//   <main file lines before its first FUNCTION/PROCEDURE/MODULE/CLASS>
//   FEND
//   <the rest of the main file>
// then each included file, in the order its first CALL was met, wrapped the
// same way under `PROCEDURE <include name>()`. Every physical line keeps
// exactly one entry (a continued or comment-only line becomes empty), so a
// statement's file and line follow from its distance to the header, minus
// one more after the inserted FEND. Without a declaration the FEND is
// appended after the file's last line.
#pragma once
#include <map>
#include <optional>
#include <vector>
#include "platform/files.h"
#include "platform/text.h"
#include "source/text_file.h"

namespace vorn {

class TReadVrnFile {
 public:
  struct IncludedFile {
    Text name;       // include name, as in its PROCEDURE header and CALL lines
    Text path;       // canonical full path, case as resolved
    Text directory;  // where the file's own relative CALLs resolve
  };

  // Reads the script at `path` into `lines`; when no file exists there,
  // `lines` already holds the unsaved text to run. Returns true when this
  // load differs from the last one: another set of files, any file with
  // another modification time or size, or other unsaved text (the first load
  // always counts). A non-empty errorText() afterwards means the run must be
  // abandoned; the list is then incomplete.
  bool load(Lines& lines, TextView path);

  const Text& errorText() const { return errorText_; }
  const std::vector<IncludedFile>& includedFiles() const { return includedFiles_; }

  // Makes the next load count as changed, as after a compile error.
  void forgetLoadedFiles() { lastLoad_.reset(); }

 private:
  // What one load read: each file by its upper-cased canonical path, and the
  // main text when it came from memory.
  struct Fingerprint {
    std::map<Text, platform::FileStamp> files;
    std::optional<Lines> unsavedMain;
    bool operator==(const Fingerprint&) const = default;
  };
  class Loader;  // the state of one load

  Text errorText_;
  std::vector<IncludedFile> includedFiles_;
  std::optional<Fingerprint> lastLoad_;
};

}  // namespace vorn
