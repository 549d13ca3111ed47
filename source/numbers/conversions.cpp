// Fixed-width views of a value: byte, integer (16-bit signed) and long (32-bit signed).
#include "numbers/literals.h"

uint8_t to_unsigned_byte(int32_t v)
{
    if (v >= 0 && v <= 255) return uint8_t(v);
    // -1 gives 255 and -128 gives 128; values outside -128 to 255 give 0.
    if (v >= -128 && v < 0) return uint8_t(v + 256);
    return 0;
}

int16_t to_signed_int(int64_t v)
{
    if (v >= -32768 && v <= 32767) return int16_t(v);
    // 65535 gives -1, while 65536 fits neither reading and gives 0.
    if (v >= 32768 && v <= 65535) return int16_t(v - 65536);
    return 0;
}

int32_t to_signed_long_from_currency(int64_t v)
{
    if (v > -2147483648LL && v <= 2147483647LL) return int32_t(v);
    // The upper half of the unsigned range wraps: 4294967295 gives -1.
    if (v > 2147483647LL && v < 4294967296LL) return int32_t(v - 4294967296LL);
    return 0;
}

int32_t to_unsigned_long(int16_t v)
{
    return v >= 0 ? v : int32_t(v) + 65536;
}

int16_t to_signed_from_byte(uint8_t b)
{
    return b <= 127 ? int16_t(b) : int16_t(b - 256);
}

uint8_t get_low_byte(int16_t w)
{
    return uint8_t(uint16_t(w) & 0xFF);
}

uint8_t get_high_byte(int16_t w)
{
    // The unsigned cast keeps the sign out of the shift: -2 is FFFEh and gives FFh.
    return uint8_t(uint16_t(w) >> 8);
}

int16_t bytes_to_word(uint8_t low, uint8_t high)
{
    return to_signed_int(int64_t(low) + int64_t(high) * 256);
}

int32_t bin_to_long(const std::string& literal)
{
    if (literal.size() < 2) return 0;
    int64_t sum = 0;
    int k = 0;
    // Starts left of the last character, which is taken as the suffix without a check: "101b" adds
    // 1 and 4 to give 5.
    for (size_t i = literal.size() - 1; i-- > 0; ++k) {
        char c = literal[i];
        if (c < '0' || c > '9') return 0;
        // Skipping zeros before the size test lets leading zeros run past 63 places.
        if (c == '0') continue;
        int64_t term = 0;
        if (k > 62 || __builtin_mul_overflow(int64_t(c - '0'), int64_t(1) << k, &term) ||
            __builtin_add_overflow(sum, term, &sum))
            return 0;
    }
    return to_signed_long_from_currency(sum);
}
