/*
 * Hands out the state's operand memo, dropping its remembered expressions and variables once the
 * symbol table's version has changed.
 */
#include "encoding/operand_memo.h"

#include "driver/asm_state.h"

OperandMemo& current_memo(AsmState& st)
{
    OperandMemo& memo = st.operand_memo;
    if (memo.table_version != st.primary_symbols.version()) {
        memo.expressions.clear();
        memo.variables.clear();
        memo.table_version = st.primary_symbols.version();
    }
    return memo;
}
