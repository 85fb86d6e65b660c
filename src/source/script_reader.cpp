// Loading a script: reading, wrapping, normalising and CALL expansion.
#include "source/script_reader.h"
#include "platform/language.h"
#include "platform/path_text.h"
#include <algorithm>
#include <unordered_set>
#include "platform/codepage.h"
#include "source/constant_folding.h"
#include "source/include_path.h"
#include "source/line_normalizer.h"
#include "source/quoted_text.h"
#include "source/script_container.h"

namespace vorn {

namespace {

constexpr TextView kMainName = u"__MAIN__";

Text fendMisplacedMessage() {
  return japaneseUi() ? u"FEND文の位置がおかしい"
                                      : u"Position of the FEND sentence is strange";
}

TextView firstWord(TextView line) { return line.substr(0, line.find(u' ')); }

bool isDeclaration(TextView word) {
  return word == u"FUNCTION" || word == u"PROCEDURE" || word == u"MODULE" || word == u"CLASS";
}

// Where the file expression of a CALL starting at `start` ends: at the first
// `;`, or in a one-line IF at " ELSE ", outside quotes.
size_t endOfFileExpression(TextView line, size_t start, bool oneLineIf) {
  bool quoted = false;
  for (size_t i = start; i < line.size(); ++i) {
    char16_t c = line[i];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u';') return i;
    if (oneLineIf && line.compare(i, 6, u" ELSE ") == 0) return i;
  }
  return line.size();
}

}  // namespace

class TReadVrnFile::Loader {
 public:
  explicit Loader(Lines& list) : list_(list), walker_(modules_, false) {}

  bool run(TextView path);

  Text error;
  Fingerprint fingerprint;
  std::vector<IncludedFile> includes;

 private:
  struct FileStart {
    size_t header;        // index of the PROCEDURE line in the list
    size_t appendedFend;  // index of a FEND appended after the last line, or npos
    Text directory;       // empty for the main file: the process's current one
  };

  bool readScript(TextView path, const Text& identity, Lines& lines);
  bool wrap(Lines& lines, TextView name, bool numberModules, size_t& appendedFend);
  bool walk();
  bool finishContinuation(size_t continuedAt);
  bool expandDirectives(Text& line);
  bool expandCalls(Text& line);
  bool includeTarget(TextView expression, Text& target);
  bool include(const Text& path, const Text& identity, const Text& name);

  Lines& list_;
  ModuleNumbers modules_;
  ReaderConstants constants_;
  LineNormalizer walker_;
  std::unordered_set<Text> identities_;
  std::vector<FileStart> fileStarts_;
  Text directory_;
};

bool TReadVrnFile::Loader::run(TextView path) {
  if (!path.empty() && (platform::fileExists(path) || platform::directoryExists(path))) {
    Text identity = asciiUpper(platform::fullPath(path));
    if (!readScript(path, identity, list_)) return false;
  } else {
    fingerprint.unsavedMain = list_;
  }
  size_t appendedFend;
  if (!wrap(list_, kMainName, false, appendedFend)) return false;
  fileStarts_.push_back({0, appendedFend, {}});
  walker_.setModuleNumbering(true);
  return walk();
}

bool TReadVrnFile::Loader::readScript(TextView path, const Text& identity, Lines& lines) {
  // Stamped before reading: a write in between makes the next load see a
  // change rather than miss one.
  platform::FileStamp stamp = platform::fileStamp(path);
  TextFileStatus status = readTextFile(path, lines);
  if (status.failed) {
    error = status.error.kind == platform::FileFailure::OutOfMemory
                ? u"File: Out Of Memory"
                : u"FILE can't be read :" + identity;
    return false;
  }
  ContainerStatus container = openScriptContainer(lines, path);
  if (container.rejected) {
    error = container.message;
    return false;
  }
  fingerprint.files[identity] = stamp;
  return true;
}

bool TReadVrnFile::Loader::wrap(Lines& lines, TextView name, bool numberModules,
                                size_t& appendedFend) {
  // A scratch normaliser: only the module numbers are shared with the walk.
  LineNormalizer scratch(modules_, numberModules);
  size_t statementStart = 0;
  size_t declaration = Text::npos;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!scratch.continuing()) statementStart = i;
    Text line = scratch.normalize(lines[i]);
    if (scratch.inTextBlock()) continue;
    TextView word = firstWord(line);
    if (word == u"FEND") {
      error = fendMisplacedMessage();
      return false;
    }
    if (isDeclaration(word)) {
      // FEND goes before the first physical line of a continued declaration.
      declaration = statementStart;
      break;
    }
  }
  Lines wrapped;
  wrapped.reserve(lines.size() + 2);
  wrapped.push_back(u"PROCEDURE " + Text(name) + u"()");
  size_t end = declaration == Text::npos ? lines.size() : declaration;
  for (size_t i = 0; i < end; ++i) wrapped.push_back(std::move(lines[i]));
  wrapped.push_back(u"FEND");
  for (size_t i = end; i < lines.size(); ++i) wrapped.push_back(std::move(lines[i]));
  lines = std::move(wrapped);
  appendedFend = declaration == Text::npos ? lines.size() - 1 : Text::npos;
  return true;
}

bool TReadVrnFile::Loader::walk() {
  // The list grows while included files are appended; the walk goes on
  // into them.
  size_t nextFile = 0;
  size_t appendedFend = Text::npos;
  size_t continuedAt = 0;
  for (size_t i = 0; i < list_.size(); ++i) {
    if (nextFile < fileStarts_.size() && fileStarts_[nextFile].header == i) {
      if (!finishContinuation(continuedAt)) return false;
      walker_.startFile();
      directory_ = fileStarts_[nextFile].directory;
      appendedFend = fileStarts_[nextFile].appendedFend;
      ++nextFile;
      continue;  // headers are written in normal form already
    }
    if (i == appendedFend && !finishContinuation(continuedAt)) return false;
    Text line = walker_.normalize(list_[i]);
    if (walker_.lastLineContinued()) continuedAt = i;
    if (!walker_.inTextBlock() && !expandDirectives(line)) return false;
    list_[i] = std::move(line);
  }
  return finishContinuation(continuedAt);
}

// A file that ends inside a continuation ends the statement on the entry of
// its last continued line, so that neither the statement nor the file's FEND
// is lost.
bool TReadVrnFile::Loader::finishContinuation(size_t continuedAt) {
  if (!walker_.continuing()) return true;
  Text line = walker_.normalize(u"");
  if (!expandDirectives(line)) return false;
  list_[continuedAt] = std::move(line);
  return true;
}

bool TReadVrnFile::Loader::expandDirectives(Text& line) {
  if (line.starts_with(u"CONST ")) recordReaderConstant(line, constants_);
  return expandCalls(line);
}

// Rewrites every CALL of the line to name its include, including the files
// on the way. One pass from left to right, so a long line costs linear time.
bool TReadVrnFile::Loader::expandCalls(Text& line) {
  if (line.find(u"CALL ") == Text::npos) return true;
  bool oneLineIf = line.starts_with(u"IF ");
  Text out;
  size_t copied = 0;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == u'"') quoted = !quoted;
    if (quoted || line.compare(i, 5, u"CALL ") != 0) continue;
    if (i > 0 && line[i - 1] != u' ' && line[i - 1] != u';') continue;
    size_t start = i + 5;
    size_t end = endOfFileExpression(line, start, oneLineIf);
    Text target;
    if (!includeTarget(TextView(line).substr(start, end - start), target)) return false;
    out.append(line, copied, start - copied).append(target);
    // A `;` with nothing after it is dropped.
    if (end + 1 == line.size() && line[end] == u';') ++end;
    copied = end;
    i = end - 1;
  }
  if (copied == 0) return true;
  out.append(line, copied);
  line = std::move(out);
  return true;
}

bool TReadVrnFile::Loader::includeTarget(TextView expression, Text& target) {
  Text written(trim(expression, true));
  CallTarget call = splitCallArguments(written);
  Text file = call.file;
  if (file.find(u'"') != Text::npos) {
    FoldResult folded = foldConstantExpression(file, constants_);
    if (!folded.ok) file.clear();
    else file = upperOutsideQuotes(folded.value.text);
  }
  if (file.empty()) {
    error = u"Syntax Error: CALL " + written;
    return false;
  }
  Text path = resolveIncludePath(withScriptExtension(file), directory_);
  Text identity = asciiUpper(path);
  Text name = includeNameOf(path);
  // Each file is included once per load, however often and deeply it is
  // called; this also ends CALL cycles.
  if (identities_.insert(identity).second && !include(path, identity, name)) return false;
  target = name + call.arguments;
  return true;
}

bool TReadVrnFile::Loader::include(const Text& path, const Text& identity, const Text& name) {
  // No file name holds a control character; an embedded NUL would cut the
  // name short at the system call and open another file.
  bool controlCharacter =
      std::any_of(path.begin(), path.end(), [](char16_t c) { return c < 0x20; });
  if (controlCharacter || (!platform::fileExists(path) && !platform::directoryExists(path))) {
    error = u"FILE not found :" + identity;
    return false;
  }
  Lines lines;
  size_t appendedFend;
  if (!readScript(path, identity, lines) || !wrap(lines, name, true, appendedFend)) return false;
  includes.push_back({name, path, directoryOf(path)});
  size_t header = list_.size();
  fileStarts_.push_back(
      {header, appendedFend == Text::npos ? Text::npos : header + appendedFend,
       includes.back().directory});
  list_.insert(list_.end(), std::make_move_iterator(lines.begin()),
               std::make_move_iterator(lines.end()));
  return true;
}

bool TReadVrnFile::load(Lines& lines, TextView path) {
  errorText_.clear();
  includedFiles_.clear();
  Loader loader(lines);
  try {
    if (!loader.run(path)) errorText_ = loader.error;
  } catch (const std::exception& e) {
    errorText_ = u"creUscrptFil:" + fromUtf8(e.what());
  }
  if (!errorText_.empty()) {
    // A failed load is never compiled; the next one must count as changed.
    lastLoad_.reset();
    return true;
  }
  includedFiles_ = std::move(loader.includes);
  bool changed = !lastLoad_ || !(*lastLoad_ == loader.fingerprint);
  lastLoad_ = std::move(loader.fingerprint);
  return changed;
}

}  // namespace vorn
