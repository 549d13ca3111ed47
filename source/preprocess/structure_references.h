#pragma once
// Structure fields in operands, written as the addresses the encoders read: var.field becomes
// var+offset, [BX].field and var[SI].field an offset added in the brackets, type.field the
// offset, (type PTR [BX]).field [BX+offset]. A memory operand that names a byte, word or
// doubleword field gets its size (BYTE PTR ...) unless it states one. TYPE, SIZE, SIZEOF, LENGTH
// and LENGTHOF of a structure type or variable become numbers.
#include <string>

#include "preprocess/structures.h"

// Rewrites the line in place; the error to report, or "".
std::string rewrite_structure_references(const Structures& known, std::string& line);
// The same for an expression of the precompile (an "=" value, an IF condition): one operand,
// which takes no size.
void rewrite_structure_expression(const Structures& known, std::string& text);
