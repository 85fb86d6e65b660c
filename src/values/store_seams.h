// The evaluator's seams answered by the variable store: the frame record,
// variables, elements and hash entries (local, then global), and the
// engine-wide NULL, NOTHING, EMPTY, TEXTBLOCK and CONST names. The
// predefined constants and system variables live elsewhere; StoreConstants
// asks them first when given.
#pragma once
#include "values/expression_seams.h"
#include "values/globals.h"

namespace vorn {

class FrameEvalView : public EvalFrame {
 public:
  explicit FrameEvalView(Frame& frame) : frame_(frame) { record_ = &frame; }
  int32_t statementPosition() const override { return frame_.currentStatement; }
  void markReadFailed() override { frame_.errorFlag = true; }
  bool byteStringFlag() const override { return frame_.byteStringFlag; }
  void setByteStringFlag(bool on) override { frame_.byteStringFlag = on; }
  TextView moduleName() const override { return frame_.moduleName; }
  const Value& withTarget() const override { return frame_.withTarget; }

 private:
  Frame& frame_;
};

class StoreVariables : public VariableSeam {
 public:
  StoreVariables(Frame& frame, GlobalStore& globals) : frame_(frame), globals_(globals) { localFrame_ = &frame; }
  NameRead read(const NameReference& site, std::span<const Value> indices, EvalContext& context,
                Value& out) override;

 private:
  Frame& frame_;
  GlobalStore& globals_;
};

class StoreConstants : public ConstantSeam {
 public:
  // `predefined` (may be null) answers the predefined constants and system
  // variables.
  StoreConstants(Frame& frame, GlobalStore& globals, ConstantSeam* predefined = nullptr)
      : frame_(frame), globals_(globals), predefined_(predefined) {}
  bool read(const NameReference& site, EvalContext& context, Value& out) override;

 private:
  Frame& frame_;
  GlobalStore& globals_;
  ConstantSeam* predefined_;
};

}  // namespace vorn
