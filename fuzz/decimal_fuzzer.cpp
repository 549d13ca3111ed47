// The evaluator window's text rewriting: literals of any radix turned decimal, and results
// written back in each radix. The first byte picks the sign rule.
#include <cstdint>
#include <cstring>
#include <string>

#include "numbers/evaluator_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const SignRule rules[] = {SignRule::Unsigned, SignRule::SignedWord, SignRule::SignedByte};
    SignRule rule = rules[data[0] % 3];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string out, failure;
    make_all_decimal(text, rule, out, failure);

    if (size >= 5) {
        int32_t v;
        std::memcpy(&v, data + 1, sizeof v);
        for (auto radix : {ResultRadix::Decimal, ResultRadix::Hex, ResultRadix::Oct, ResultRadix::Bin})
            evaluator_result_text(v, radix);
    }
    return 0;
}
