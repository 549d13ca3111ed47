#include "settings/translations.h"

#include "driver/asm_state.h"

std::string cMT(const Translations& t, const std::string& text)
{
    auto it = t.messages.find(text);
    return it == t.messages.end() ? text : it->second;
}

std::string cMT(const AsmState& st, const std::string& text)
{
    return cMT(st.translations, text);
}
