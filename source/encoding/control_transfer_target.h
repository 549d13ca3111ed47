#pragma once
// Target locations and displacements shared by the jump and call encoders.
#include <cstdint>
#include <string>

struct EncodingContext;

// Location of an offset in the current segment: the offset read as unsigned 16-bit plus
// the segment's start.
int32_t target_location(const EncodingContext& st, int16_t offset);
// Displacement from the end of an instruction of size n at the location counter to t,
// wrapped to signed 16 bits.
int16_t displacement_to(const EncodingContext& st, int32_t t, int n);
// A target written with a trailing colon loses it. False when nothing but the colon is
// left (the caller reports it).
bool drop_target_colon(std::string& target);
