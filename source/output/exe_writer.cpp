#include <sstream>
#include <vector>

#include "encoding/operand_text.h"
#include "numbers/symbol_table.h"
#include "output/exe_checksum.h"
#include "output/output_file.h"
#include "output/segment_image.h"
#include "output/writers.h"
#include "preprocess/diagnostics.h"
#include "preprocess/preprocess_context.h"

namespace {

constexpr size_t kPage = 512;
constexpr size_t kRelocationTable = 0x1E;
constexpr size_t kMaxPages = 0xFFFF;
constexpr size_t kMaxRelocations = 0xFFFF;  // the header counts them in a word

// The page count of the header is a word: the whole file must stay below 0FFFFh pages.
const WriterKind kExeFile = {"exe", "noname.exe", "Executable files (*.exe)|*.exe|All Files (*.*)|*.*",
                             "Error building EXE:", kMaxPages* kPage - kPage};

struct Relocation {
    uint16_t offset;
    uint16_t segment;  // paragraph of the segment start
};

// "OFFSET START" in hexadecimal: the word's offset in its segment, the segment's location.
Relocation parse_relocation(const std::string& entry)
{
    std::istringstream words(entry);
    std::string offset, start;
    words >> offset >> start;
    auto hex = [](const std::string& s) {
        try {
            return std::stoul(s, nullptr, 16);
        } catch (const std::exception&) {
            return 0ul;
        }
    };
    return {uint16_t(hex(offset)), uint16_t(hex(start) >> 4)};
}

void put_word(std::vector<uint8_t>& file, size_t at, uint32_t w)
{
    file[at] = uint8_t(w);
    file[at + 1] = uint8_t(w >> 8);
}

// The header is 512 bytes; more than its 120 relocation entries make it grow by whole pages.
size_t header_size(size_t relocations)
{
    size_t needed = kRelocationTable + 4 * relocations;
    return (needed + kPage - 1) / kPage * kPage;
}

std::string stack_segment_name(const PreprocessContext& st)
{
    for (const auto& entry : st.segment_sizes) {
        std::istringstream words(entry);
        std::string name, size, segment_class;
        words >> name >> size >> segment_class;
        if (segment_class == "STACK") return name;
    }
    return "";
}

uint16_t entry_offset(PreprocessContext& st)
{
    if (st.entry_label == "-1") return 0;
    return uint16_t(get_var_offset(st, st.entry_label, true));
}

}  // namespace

void add_to_checksum(ExeChecksum& sum, uint8_t b)
{
    sum.value = uint16_t(sum.value - (sum.odd ? b * 256 : b));
    sum.odd = !sum.odd;
}

int32_t get_stack_segment(PreprocessContext& st)
{
    std::string name = stack_segment_name(st);
    if (name.empty()) {
        addStatus(st, "NO STACK!");
        return 0;
    }
    return get_var_offset(st, name, true);
}

int32_t get_entry_segment(PreprocessContext& st)
{
    const SymbolRecord* label = st.primary_symbols.find(to_upper(st.entry_label));
    if (!label) {
        addStatus(st, "NO ENTRY POINT! (CS,IP set to zero)");
        return 0;
    }
    return get_var_offset(st, label->segment, true);
}

bool build_EXE(PreprocessContext& st, bool& save_without_asking)
{
    if (st.relocation_table.size() > kMaxRelocations) {
        refuse_output(st, kExeFile,
                      cMT(st, "Too many relocations:") + " " + std::to_string(st.relocation_table.size()) + ", " +
                          cMT(st, "at most") + " " + std::to_string(kMaxRelocations) + ".",
                      save_without_asking);
        return false;
    }
    std::string path = begin_writer(st, kExeFile, save_without_asking);
    if (path.empty()) return false;

    // A program with a memory model has its segments placed; any other is its bytes in order.
    const bool laid_out = layout_active(st.layout);
    const std::string placed = laid_out ? placed_image(st) : std::string();
    const std::string_view image = laid_out ? std::string_view(placed) : output_image(st);
    const auto& relocations = st.relocation_table;
    size_t header = header_size(relocations.size());
    std::vector<uint8_t> file(header);
    file.insert(file.end(), image.begin(), image.end());

    size_t size = file.size();
    file[0] = 0x4D;
    file[1] = 0x5A;
    put_word(file, 0x02, size % kPage);
    put_word(file, 0x04, (size + kPage - 1) / kPage);
    put_word(file, 0x06, relocations.size());
    put_word(file, 0x08, header / 16);
    put_word(file, 0x0A, laid_out ? extra_paragraphs(st, image.size()) : 0);
    put_word(file, 0x0C, 0xFFFF);
    put_word(file, 0x0E, get_stack_segment(st));
    put_word(file, 0x10, get_stack_size(st));
    put_word(file, 0x16, get_entry_segment(st));
    put_word(file, 0x14, entry_offset(st));
    put_word(file, 0x18, kRelocationTable);
    put_word(file, 0x1A, 0x0000);
    put_word(file, 0x1C, 0x0001);
    size_t at = kRelocationTable;
    for (const auto& entry : relocations) {
        Relocation r = parse_relocation(entry);
        put_word(file, at, r.offset);
        put_word(file, at + 2, r.segment);
        at += 4;
    }

    // The checksum field is still 0; an odd image counts as padded with one zero byte,
    // which does not change the sum.
    ExeChecksum sum;
    for (uint8_t b : file) add_to_checksum(sum, b);
    put_word(file, 0x12, sum.value);

    std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    return finish_writer(st, kExeFile, path, bytes, save_without_asking);
}
