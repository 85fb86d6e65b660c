// DIM and HASHTBL inside a function body, and a DEF_DLL the run meets, from
// the parts the compiler read.
#include "engine/frame_runner.h"
#include "compiler/dll_declaration.h"
#include "values/convert.h"
#include "values/declarations.h"
#include "values/declare.h"
#include "values/messages.h"

namespace vorn::engine {

// A DEF_DLL met while running replaces the declaration the call reads, so
// a script can declare a function again with other types.
void FrameRunner::redeclareDll(const compiler::DllParts& parts) {
  std::lock_guard guard(run_.globals.dllLock());
  if (frame_.moduleName.empty()) {
    compiler::registerDllDeclaration(run_.globals, parts.declaration, parts.name, true);
    return;
  }
  Text prefix = frame_.moduleName + u".";
  compiler::registerDllDeclaration(run_.globals, prefix + parts.declaration, prefix + parts.name, true);
}

void FrameRunner::declareDim(const compiler::DimParts& parts) {
  for (const compiler::DimItem& item : parts.items) {
    if (!item.readable) {
      report(messageText(Message::BadBounds, japanese(), {}));
      return;
    }
    int32_t slot = -1;
    if (item.array) {
      std::vector<int64_t> bounds;
      bool firstOmitted = false;
      for (size_t i = 0; i < item.bounds.size(); ++i) {
        const Text& boundText = item.bounds[i];
        if (boundText.empty() && i == 0) {
          firstOmitted = true;
          bounds.push_back(0);
          continue;
        }
        Value v;
        int64_t bound = 0;
        if (boundText.empty()) {
          report(messageText(Message::BadBounds, japanese(), {}));
          return;
        }
        if (!evaluate(shared_.cache.get(boundText), v)) return;
        if (!toIndex(v, bound)) {
          report(messageText(Message::BadBounds, japanese(), {}));
          return;
        }
        bounds.push_back(bound);
      }
      if (firstOmitted) {
        std::vector<int64_t> later(bounds.begin() + 1, bounds.end());
        if (!item.hasValues ||
            !omittedFirstBound(static_cast<int64_t>(item.values.size()), later, bounds[0])) {
          report(messageText(Message::BadBounds, japanese(), {}));
          return;
        }
      }
      Status status = declareVariable(frame_, intern(item.name), std::span<const int64_t>(bounds), &slot);
      if (status.hasMessage()) {
        report(status.message());
        return;
      }
      for (size_t i = 0; i < item.values.size(); ++i) {
        Value v;
        if (!item.values[i].empty() && !evaluate(shared_.cache.get(item.values[i]), v)) return;
        Status written = writeSequential(frame_.variable(slot), i, v);
        if (written.hasMessage()) {
          report(written.message());
          return;
        }
      }
      continue;
    }
    Status status = declareVariable(frame_, intern(item.name), std::span<const int64_t>(), &slot);
    if (status.hasMessage()) {
      report(status.message());
      return;
    }
    if (!item.hasValues) continue;
    Value v;
    if (!evaluate(shared_.cache.get(item.value), v)) return;
    Status written = writeElement(frame_.variable(slot), item.name, {}, v);
    if (written.hasMessage()) {
      report(written.message());
      return;
    }
  }
}

void FrameRunner::declareHashTables(const compiler::HashTableParts& parts) {
  for (const compiler::HashTableItem& item : parts.items) {
    int64_t options = 0;
    if (item.hasOptions) {
      Value v;
      if (!evaluate(shared_.cache.get(item.options), v)) return;
      if (!toIndex(v, options)) {
        report(messageText(Message::SpecifiedWrong, japanese(), item.options));
        return;
      }
    }
    int32_t position = -1;
    Text error = declareHashTable(frame_, item.name, options, item.options, position);
    if (!error.empty()) {
      report(error);
      return;
    }
  }
}

}  // namespace vorn::engine
