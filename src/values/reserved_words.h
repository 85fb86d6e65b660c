// Names no declaration (DIM, PUBLIC, CONST, TEXTBLOCK, parameters) may take:
// the predefined names, the frame-dependent names, TRUE, FALSE, RESULT and
// the operator words AND, OR, XOR and MOD.
#pragma once
#include "platform/text.h"
#include "values/status.h"

namespace vorn {

// ASCII letters compare without regard to case.
bool isReservedWord(TextView name);

// Ok, or the failure "Is a reserved word: " + name.
Status checkReservedWord(TextView name);

}  // namespace vorn
