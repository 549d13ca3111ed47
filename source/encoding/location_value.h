#pragma once
// $ in an expression: the location's offset in its segment.
#include <string>

struct EncodingContext;

// The text with each $ that stands alone replaced by that offset. Reading it is counted, so a
// result kept for the line holds only where it was worked out.
std::string with_location_value(EncodingContext& st, std::string text);
