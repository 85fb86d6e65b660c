// The variable store's messages, English and Japanese, in one table. Every
// text a script may see comes from here; "%1" and "%2" stand for the name,
// reference or error text the message is about.
#pragma once
#include <cstdint>
#include "platform/language.h"
#include "platform/text.h"

namespace vorn {

enum class Message : uint8_t {
  ExceededArray,             // index out of range: + NAME
  TooManyInitialValues,      // more initial values than elements
  DimensionMismatch,         // index count differs from the dimensions: + NAME
  IndexExpressionFailed,     // + error text of the index expression
  GetValueFailed,            // + error text
  PutValueFailed,            // + error text
  NotDefined,                // + NAME
  ArrayWithoutDeclaration,   // NAME + ...
  InvalidHashWrite,          // + NAME
  HashOutOfRange,            // REFERENCE + ...
  SpecifiedWrong,            // TEXT + ...
  AlreadyDefined,            // + NAME
  AlreadyDefinedVariable,    // + NAME, for PUBLIC (differs in Japanese only)
  GlobalRedeclared,          // + NAME, under OPTPUBLIC
  GlobalRedeclaredBounds,    // + NAME, other dimensions
  MultiplexDefinition,       // + NAME
  ReservedWord,              // + NAME
  BadBoundsItem,             // + ITEM
  BadBounds,
  BadVariableName,           // + NAME
  SizeCannotChange,
  SyntaxError1,
  SyntaxError7,
  ConversionFailed,          // %1 from-kind, %2 to-kind
  ArrayIndexOutOfBounds,     // an index outside an array value
  OutOfMemory,
  TextTooLong,               // + the unit count the text would have
};

// Texts follow the language switch of platform/language.h.
// The message in the language of the switch.
Text messageText(Message id, TextView first = {}, TextView second = {});
Text messageText(Message id, bool japanese, TextView first, TextView second = {});

}  // namespace vorn
