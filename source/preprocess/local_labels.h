#pragma once
// Labels whose names hold only in part of the program, renamed to names of their own before the
// passes: MASM 6's anonymous labels (@@: defines one, @B names the nearest one above, @F the
// nearest one below) and, after TASM's LOCALS, the labels that start with its prefix (@@ unless
// LOCALS names another), which belong to the stretch between two other labels.
#include <string>
#include <string_view>

struct PreprocessContext;

// The prefix LOCALS names, or @@ without one.
std::string locals_prefix(std::string_view operand);
void rename_local_labels(PreprocessContext& st);
