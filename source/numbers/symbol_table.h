#pragma once
// The two generations of the symbol table: the lookup table that a pass reads and the
// current table that it fills. A name index keeps lookups fast; it always answers the
// first record of a name in definition order.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/name_hash.h"

struct SymbolRecord {
    std::string name;  // upper-cased
    int32_t offset = 0;
    int16_t size = 0;  // 1 byte var, 2 word var, 4 dword var, -1 label/procedure, -5 segment
    std::string kind;  // "VAR", "LABEL", "NEAR", "FAR", "SEGMENT"
    std::string segment;
    // A data variable's items of `size` bytes (LENGTHOF) and the items of its first
    // initializer (LENGTH: the count of a leading DUP, otherwise 1). The first scan does not
    // know them: it leaves 0, and a pass that reads them is never the last (see
    // symbol_tables_equal).
    int32_t items = 0;
    int32_t first_items = 0;
    bool operator==(const SymbolRecord&) const = default;
};

class SymbolTable {
public:
    SymbolTable() = default;
    SymbolTable(const SymbolTable&) = default;
    SymbolTable& operator=(const SymbolTable& other);
    void clear();
    void append(SymbolRecord record);
    const std::vector<SymbolRecord>& records() const { return records_; }
    size_t size() const { return records_.size(); }
    // First record with this name in any case, or nullptr.
    const SymbolRecord* find(std::string_view name) const;
    // The item counts of a data variable once its bytes are known (the record just appended).
    void set_items(size_t index, int32_t items, int32_t first_items);
    // Versions that grow with every change, so that results worked out from the table can tell
    // when they are stale: the shape (names, sizes, kinds, segments and their order) and the
    // whole table. A new pass's table usually differs from the last one in offsets only.
    uint64_t shape_version() const { return shape_version_; }
    uint64_t offsets_version() const { return offsets_version_; }

private:
    bool same_shape(const SymbolTable& other) const;
    uint64_t shape_version_ = 0;
    uint64_t offsets_version_ = 0;
    std::vector<SymbolRecord> records_;
    // The index covers the first `indexed_` records and catches up when asked: the table a pass
    // fills is never searched, and a table that takes another of its shape keeps its index.
    mutable std::unordered_map<std::string, size_t, FoldedHash, FoldedEqual> first_index_;
    mutable size_t indexed_ = 0;
};

struct SymbolState {
    SymbolTable primary_symbols;  // the lookup table
    SymbolTable current_symbols;  // filled during a pass
};

// The earliest-defined record named by the whole text or by one of its tokens.
const SymbolRecord* first_named(const SymbolTable& table, std::string_view cleaned);

void clear_primary_symbols(SymbolState& st);
void clear_current_symbols(SymbolState& st);
void add_primary_symbol(SymbolState& st, const std::string& name, int32_t offset, int16_t size, const std::string& kind,
                        const std::string& segment);
void add_symbol(SymbolState& st, const std::string& name, int32_t offset, int16_t size, const std::string& kind,
                const std::string& segment);
// The stop test of the passes; the item counts are compared only when the pass read them.
bool symbol_tables_equal(const SymbolState& st, bool compare_items = false);
void promote_symbols(SymbolState& st);

// The characters that end a name where the symbol lookups take a line apart.
inline bool is_token_delimiter(char c)
{
    static const auto kTable = [] {
        std::array<bool, 256> table{};
        for (char d : std::string_view("{}[]+-*/()^~%<>&|,.=#!':\" \t")) table[static_cast<unsigned char>(d)] = true;
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}
