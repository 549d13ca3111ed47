#include "cli/listing.h"

#include <cstdio>

#include "driver/asm_state.h"
#include "platform/text_encoding.h"

std::string make_listing(const AsmState& st)
{
    std::string out;
    char buf[16];
    for (size_t i = 0; i < st.listing.size() && i < st.lst_Precompiled.size(); ++i) {
        const ListingLine& l = st.listing[i];
        std::snprintf(buf, sizeof buf, "%04X  ", unsigned(l.address) & 0xFFFF);
        std::string bytes;
        for (int32_t k = 0; k < l.byte_count; ++k) {
            std::snprintf(buf + 6, sizeof buf - 6, "%02X", st.output_bytes[size_t(l.first_byte + k)]);
            bytes += std::string(buf + 6) + (k + 1 < l.byte_count ? " " : "");
        }
        buf[6] = '\0';
        if (bytes.size() < 24) bytes.resize(24, ' ');
        out += std::string(buf) + bytes + "  " + cp1252_to_utf8(st.lst_Precompiled[i]) + "\n";
    }
    return out;
}
