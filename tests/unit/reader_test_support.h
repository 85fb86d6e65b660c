// Shared set-up for the reader tests: a temporary folder that is also the
// process's current folder (as during a run), and script files written into it.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include "platform/codepage.h"
#include "platform/files.h"
#include "source/include_path.h"
#include "source/script_reader.h"
#include "scratch_folder.h"

namespace vorn::testing {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDirectory_ = platform::currentDirectory();
    ASSERT_TRUE(platform::setCurrentDirectory(folder_.path()));
  }
  void TearDown() override { platform::setCurrentDirectory(savedDirectory_); }

  // Lines joined with CR LF, as UTF-8.
  void writeScript(TextView name, std::initializer_list<Text> lines) const {
    std::string bytes;
    for (const auto& line : lines) bytes += toUtf8(line) + "\r\n";
    folder_.write(name, bytes);
  }

  // The include name a CALL of `relative` (from the folder) leads to.
  Text includeName(TextView relative) const {
    return includeNameOf(platform::fullPath(folder_.file(relative)));
  }

  Lines load(TextView name) {
    Lines lines;
    changed_ = reader_.load(lines, folder_.file(name));
    return lines;
  }

  test::ScratchFolder folder_;
  TReadVrnFile reader_;
  bool changed_ = false;

 private:
  Text savedDirectory_;
};

}  // namespace vorn::testing
