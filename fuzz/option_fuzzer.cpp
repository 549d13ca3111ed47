// The fixed-record option files: each decoder gets the raw bytes, and a record that decodes
// must encode back to a record of the expected size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/option_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto font = decode_font_record(bytes)) {
        if (encode_font_record(*font).size() != font_record_size) std::abort();
    }
    if (auto other = decode_other_options(bytes)) {
        if (encode_other_options(*other).size() != other_record_size) std::abort();
    }
    if (auto styles = decode_keyword_styles(bytes)) {
        if (encode_keyword_styles(*styles).size() != keyword_record_size * keyword_category_count) std::abort();
    }
    return 0;
}
