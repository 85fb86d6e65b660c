// Any bytes as an unsaved script: the reader must load or fail cleanly. The
// first line also goes through the constant folder on its own.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "source/constant_folding.h"
#include "source/script_reader.h"
#include "source/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorn;
  Lines lines;
  decodeText(std::string_view(reinterpret_cast<const char*>(data), size), lines);
  if (!lines.empty()) foldConstantExpression(lines[0], ReaderConstants());
  TReadVrnFile reader;
  reader.load(lines, u"");
  return 0;
}
