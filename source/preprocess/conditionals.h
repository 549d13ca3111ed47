#pragma once
// Conditional assembly: IF ... ELSEIF ... ELSE ... ENDIF, nested. The stack tells whether the
// lines met now are assembled; a condition is worked out only where its branch could be taken,
// so a branch left out may name what is not defined.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "preprocess/data_items.h"
#include "preprocess/directive_words.h"

// Whether the condition holds, or the error that it cannot be told.
struct ConditionValue {
    bool holds = false;
    std::string error;
};
// is_defined answers IFDEF and IFNDEF for a name.
ConditionValue test_condition(ConditionTest test, std::string_view operand, const ConstantValue& constant,
                              const std::function<bool(std::string_view)>& is_defined);

class Conditionals {
public:
    bool active() const { return frames_.empty() || frames_.back().active; }
    size_t depth() const { return frames_.size(); }
    void clear() { frames_.clear(); }
    // Applies a conditional directive (IF..., ELSEIF..., ELSE, ENDIF); `test` works out its
    // condition when it is needed. The error to report, or "".
    std::string apply(const DirectiveWord& d, const std::function<ConditionValue()>& test);

private:
    struct Frame {
        bool outer_active = true;  // the lines around the block are assembled
        bool taken = false;        // a branch of the block has been assembled
        bool active = false;       // the lines met now are
        bool else_seen = false;
    };
    std::vector<Frame> frames_;
};

// The text inside <...> (nested brackets kept), or the text up to a comma; `rest` gets what follows.
std::string_view bracketed_argument(std::string_view text, std::string_view& rest);
