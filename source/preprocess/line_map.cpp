#include "preprocess/line_map.h"

#include <algorithm>
#include <string_view>

#include "platform/editor.h"
#include "platform/host.h"
#include "preprocess/preprocess_context.h"

namespace {
// Window events run after every so many characters: often enough for a Close click to land.
constexpr size_t kEventInterval = 1 << 16;

void append_line(PreprocessContext& st, std::string_view line)
{
    int32_t index = int32_t(st.source_lines.size());
    st.source_lines.emplace_back(line);
    st.line_map.append({index, index});
}
}  // namespace

void split_source_lines(PreprocessContext& st)
{
    st.source_lines.clear();
    st.line_map.clear();
    const std::string text = st.editor.text();
    const std::string_view all(text);
    size_t start = 0;  // of the line being read
    for (size_t chunk = 0; chunk < all.size(); chunk += kEventInterval) {
        const size_t end = std::min(all.size(), chunk + kEventInterval);
        for (size_t i = chunk; i < end; ++i) {
            char c = all[i];
            if (static_cast<unsigned char>(c) > '\r') continue;  // above every line end
            // CR LF, a lone CR, a lone LF and a form feed each end a line.
            if (c == '\r' || c == '\f' || (c == '\n' && (i == 0 || all[i - 1] != '\r'))) {
                append_line(st, all.substr(start, i - start));
                start = i + 1;
            } else if (c == '\n') {
                start = i + 1;  // the LF of a CR LF, right after the CR ended the line
            }
        }
        if (end - chunk < kEventInterval) break;
        st.host.process_events();
        if (!st.compiling) return;
    }
    append_line(st, all.substr(start));
}

void LineMap::clear()
{
    records_.clear();
    shift_from_ = 0;
    shift_ = 0;
}

LineRange LineMap::operator[](size_t i) const
{
    LineRange r = records_[i];
    if (i >= shift_from_) {
        r.first += shift_;
        r.last += shift_;
    }
    return r;
}

void LineMap::settle_until(size_t end)
{
    for (size_t i = shift_from_; i < end; ++i) {
        records_[i].first += shift_;
        records_[i].last += shift_;
    }
    if (end >= records_.size()) shift_ = 0;
    shift_from_ = end;
}

size_t LineMap::first_after(int32_t k) const
{
    size_t lo = 0, hi = records_.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if ((*this)[mid].first > k) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

void LineMap::replace(int32_t k, int32_t n)
{
    int32_t d = n - 1;
    size_t after = first_after(k);
    // A replacement before the pending records settles them all first.
    if (after < shift_from_) settle_until(records_.size());
    settle_until(after);
    if (after > 0) {
        LineRange& holder = records_[after - 1];
        if (holder.first <= k && k <= holder.last) holder.last += d;
    }
    shift_from_ = after;
    shift_ += d;
}

int32_t LineMap::starting_line(int32_t lLine) const
{
    // Ranges are adjacent and ascending: the only candidate is the last record starting at or before lLine.
    for (size_t i = first_after(lLine); i > 0; --i) {
        LineRange r = (*this)[i - 1];
        if (r.first <= lLine && lLine <= r.last) return int32_t(i - 1);
        if (r.last >= r.first) break;  // a non-empty range that does not hold it
    }
    return -1;
}

void replace_working_line(PreprocessContext& st, int32_t k, int32_t n)
{
    st.line_map.replace(k, n);
}

int32_t get_starting_line(const PreprocessContext& st, int32_t lLine)
{
    return st.line_map.starting_line(lLine);
}

void selectErrorLine(PreprocessContext& st, int32_t N)
{
    const int index = N - st.editor.first_line_number();
    st.editor.select_line(index, true);
    st.editor.select_error(index);
}
