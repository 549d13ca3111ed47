#include "driver/line_map.h"

#include <algorithm>

#include "driver/asm_state.h"
#include "platform/editor.h"
#include "platform/host.h"

namespace {
// Window events run every so many characters: often enough for a Close click to land.
constexpr size_t kEventInterval = 1 << 16;

void append_line(AsmState& st, std::string& line)
{
    int32_t index = int32_t(st.lst_Source.size());
    st.lst_Source.push_back(std::move(line));
    st.line_map.push_back({index, index});
    line.clear();
}
}

void split_source_lines(AsmState& st)
{
    st.lst_Source.clear();
    st.line_map.clear();
    const std::string text = st.editor.text();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // CR LF, a lone CR, a lone LF and a form feed each end a line.
        if (c == '\r' || c == '\f' || (c == '\n' && (i == 0 || text[i - 1] != '\r')))
            append_line(st, line);
        else if (c != '\n')
            line += c;
        if (i % kEventInterval == kEventInterval - 1) {
            st.host.process_events();
            if (!st.bCOMPILING) return;
        }
    }
    append_line(st, line);
}

void replace_working_line(AsmState& st, int32_t k, int32_t n)
{
    int32_t d = n - 1;
    for (auto& r : st.line_map) {
        if (r.first > k) {
            r.first += d;
            r.last += d;
        } else if (r.first <= k && k <= r.last) {
            r.last += d;
        }
    }
}

int32_t get_Starting_Line(const AsmState& st, int32_t lLine)
{
    // Ranges are adjacent and ascending: the only candidate is the last record starting at or before lLine.
    const auto& map = st.line_map;
    auto it = std::upper_bound(map.begin(), map.end(), lLine,
                               [](int32_t v, const LineRange& r) { return v < r.first; });
    while (it != map.begin()) {
        --it;
        if (it->first <= lLine && lLine <= it->last) return int32_t(it - map.begin());
        if (it->last >= it->first) break;  // a non-empty range that does not hold it
    }
    return -1;
}

void selectErrorLine(AsmState& st, int32_t N)
{
    st.editor.select_line(N - st.editor.first_line_number(), true);
}
