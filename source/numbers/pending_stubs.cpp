// Placeholders until the number library lands.
#include "numbers/expression.h"
#include "numbers/literals.h"

int16_t evalExpr(AsmState&, const std::string&) { return 0; }
int16_t to_signed_int(int64_t v) { return v >= -32768 && v <= 32767 ? int16_t(v) : v >= 32768 && v <= 65535 ? int16_t(v - 65536) : 0; }
