// The image family's rows and run hooks.
#include "builtins/images/image_family.h"
#include "builtins/images/template_cache.h"

namespace vorn::builtins::images {

namespace {

constexpr FamilyEntry kRows[] = {
    {BuiltinId::Peekcolor, peekColour},
    {BuiltinId::Chkimg, checkImage},
    {BuiltinId::Saveimg, saveImage},
};

// Templates are read again by the next run.
void endRun() { templateCache().clear(); }

}  // namespace

const FamilyDescriptor kImageFamily = {kRows, nullptr, endRun};

}  // namespace vorn::builtins::images
