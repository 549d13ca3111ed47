#pragma once
// The string instructions written with operands (MOVS dest, src; CMPS src, dest; LODS src;
// STOS dest; SCAS dest; XLAT table): the operands only name the size and the segment of the
// DS:SI side, so each becomes its byte or word form, after a segment prefix where one is given.
#include <string>

struct EncodingContext;

// True when the line is such an instruction; it is encoded, or refused with its reason.
bool compile_STRING_operands(EncodingContext& st, const std::string& line);
