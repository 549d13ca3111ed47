#pragma once
// Structures (name STRUC ... name ENDS): their fields with offsets, sizes and default values,
// and the variables defined with a structure type. Laid out by the precompile, read by the
// passes for LABEL lines that name a structure type.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "preprocess/data_items.h"
#include "text/char_class.h"
#include "text/name_hash.h"

struct StructField {
    std::string name;         // as written; empty for a field without a name
    int32_t offset = 0;
    int32_t item_size = 0;    // bytes per item: 1, 2, 4 ... or a structure's size
    int32_t count = 0;        // items
    std::string keyword;      // DB, DW, DD ... or the structure type's name
    int32_t structure = -1;   // the type of a field that is itself a structure
    std::string init;         // the default value as written
    int32_t size() const { return item_size * count; }
};

struct Structure {
    std::string name;
    int32_t size = 0;
    std::vector<StructField> fields;
    const StructField* field(std::string_view field_name) const;
};

// A variable of a structure type: `count` structures.
struct StructVariable {
    int32_t structure = -1;
    int32_t count = 0;
};

class Structures {
public:
    void clear();
    bool empty() const { return list_.empty(); }
    // A structure by its type name, or -1.
    int32_t index_of(std::string_view name) const;
    const Structure& at(int32_t i) const { return list_[size_t(i)]; }
    void add(Structure s);
    void add_variable(std::string_view name, StructVariable v);
    const StructVariable* variable(std::string_view name) const;
    // The field of that name in any structure; nullptr when none. `ambiguous` tells that fields
    // of that name in two structures differ in offset or size.
    const StructField* any_field(std::string_view name, bool& ambiguous) const;
    // A word that may start a type or a variable name (a first letter of one).
    bool may_name(char c) const { return first_chars_[static_cast<unsigned char>(c)]; }

private:
    std::vector<Structure> list_;
    std::unordered_map<std::string, int32_t, FoldedHash, FoldedEqual> index_;
    std::unordered_map<std::string, StructVariable, FoldedHash, FoldedEqual> variables_;
    ScanTable first_chars_{};
};

// Lays out the structure whose field lines are given (the lines between the header and ENDS).
// The error to report for a line that is no field, or "".
std::string lay_out_structure(const Structures& known, const std::vector<std::string_view>& field_lines,
                              const ConstantValue& constant, Structure& s);
