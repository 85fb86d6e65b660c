// FOPEN and FCLOSE: taking a slot, reading the file into it, and writing the
// lines back when the slot is given up.
#include "builtins/files/file_functions.h"
#include "builtins/files/file_messages.h"
#include "builtins/files/file_table.h"
#include "builtins/files/open_mode.h"
#include "platform/clock.h"
#include "values/messages.h"

namespace vorn::builtins::files {

namespace {

constexpr int kOpenAttempts = 3;
constexpr int kWriteAttempts = 3;
constexpr unsigned kRetryPauseMs = 100;
constexpr int kPumpRoundsAfterWrite = 10;

TextView withoutQuotes(TextView path) {
  if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"') return path.substr(1, path.size() - 2);
  return path;
}

bool exists(TextView path) {
  if (path.empty()) return false;
  char16_t last = path.back();
  return last == u'\\' || last == u'/' ? platform::directoryExists(path) : platform::fileExists(path);
}

// Opens an existing file; a file another program holds is tried again, as
// every text-file read is.
bool openExisting(platform::OpenFile& file, TextView path, const OpenMode& mode) {
  for (int attempt = 0;; ++attempt) {
    platform::FileError error = file.open(path, {mode.write, false, mode.exclusive});
    if (!error) return true;
    if (error.kind != platform::FileFailure::Sharing || attempt + 1 == kOpenAttempts) return false;
    platform::waitPumping(kRetryPauseMs);
  }
}

// Reads the file into the slot. False when it cannot be opened or read.
bool readInto(FileSlot& slot, const OpenMode& mode, int& detected) {
  platform::OpenFile file;
  if (!openExisting(file, slot.path, mode)) return false;
  // Exclusive access with a write flag but without F_READ starts empty; the
  // old content stays on disk until FCLOSE replaces it, so a run that ends
  // without FCLOSE loses nothing.
  if (!(mode.write && !mode.readFlag)) {
    Bytes bytes;
    if (file.readAll(bytes)) return false;
    detected = decodeText(bytes, slot.lines);
  }
  if (mode.exclusive) slot.stream = std::move(file);
  return true;
}

// Prepares the slot; false when the open fails and the slot is to be freed.
bool openSlot(FileSlot& slot, const OpenMode& mode, int& detected) {
  if (!mode.read) return true;  // write only: nothing read, the file replaced at FCLOSE
  if (slot.path.empty()) return mode.write;
  if (platform::directoryExists(slot.path)) return false;
  if (platform::fileExists(slot.path)) return readInto(slot, mode, detected);
  if (!mode.write) return false;
  if (mode.exclusive) return !slot.stream.open(slot.path, {true, true, true});
  return true;
}

platform::FileError writeOnce(FileSlot& slot, std::string_view bytes) {
  // The new content replaces the file whole; the slot's own exclusive hold
  // would refuse that, and the slot is given up after this anyway.
  slot.stream.close();
  return platform::replaceFileBytes(slot.path, bytes);
}

// Writes the slot's lines to its file; false when every attempt failed.
bool writeBack(FileSlot& slot) {
  Bytes bytes = encodeText(slot.lines, static_cast<Encoding>(slot.writeCode), !slot.noFinalNewline);
  for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
    if (!writeOnce(slot, bytes)) {
      for (int i = 0; i < kPumpRoundsAfterWrite; ++i) platform::pumpMessages();
      return true;
    }
    if (attempt + 1 < kWriteAttempts) platform::waitPumping(kRetryPauseMs);
  }
  return false;
}

}  // namespace

Status fopenFile(BuiltinCall& call, Value& result) {
  if (call.count() > 2) return Status::uncatchable(fileMessage(FileMessage::TooManyArgument));
  const int64_t mode = call.integer(1);
  if (mode == kExists) {
    result = Value::boolean(exists(withoutQuotes(call.text(0))));
    return Status::ok();
  }
  auto table = fileTable().lock();
  const int64_t id = table.firstFree();
  if (id == 0) {
    result = Value::number(0);
    return Status::failure(fileMessage(FileMessage::OpenLimit, u"64"));
  }
  const OpenMode decoded = decodeOpenMode(mode);
  if (!decoded.valid()) {
    result = Value::number(-1);
    return Status::uncatchable(fileMessage(FileMessage::OpenMode));
  }
  FileSlot& slot = *table.slot(id);
  slot.release();
  slot.path = Text(trim(withoutQuotes(call.text(0))));
  int detected = 0;
  bool opened = false;
  try {
    opened = openSlot(slot, decoded, detected);
  } catch (const std::bad_alloc&) {
    opened = false;
  }
  if (!opened) {
    slot.release();
    result = Value::number(-1);
    return Status::ok();
  }
  if (slot.path.empty()) slot.path = Text(kMemoryBuffer);
  slot.writeCode = writeCodeFor(mode, detected);
  slot.noFinalNewline = decoded.noFinalNewline;
  slot.exclusive = decoded.exclusive;
  slot.tab = decoded.tab;
  result = Value::number(double(id));
  return Status::ok();
}

Status fcloseFile(BuiltinCall& call, Value& result) {
  if (call.count() > 2) return Status::uncatchable(fileMessage(FileMessage::TooManyArgument));
  result = Value::boolean(true);
  Text failedPath;
  {
    auto table = fileTable().lock();
    FileSlot* slot = table.slot(call.integer(0));
    if (!slot || !slot->inUse()) return Status::ok();
    if (slot->path != kMemoryBuffer && slot->writeCode > 0) {
      bool written = false;
      try {
        written = writeBack(*slot);
      } catch (const std::bad_alloc&) {
        written = false;
      }
      if (!written) failedPath = slot->path;
    }
    slot->release();
  }
  if (failedPath.empty()) return Status::ok();
  result = Value::boolean(false);
  if (call.integer(1) == 0) call.host().warn(fileMessage(FileMessage::CannotWriteIn, failedPath));
  return Status::ok();
}

}  // namespace vorn::builtins::files
