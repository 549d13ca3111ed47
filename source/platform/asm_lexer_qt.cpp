/*
 * Colours 8086 assembly source in a QScintilla editor. The constructor fills upper-case word
 * lists; styleText widens the requested range to whole lines and hands each to style_line, which
 * cuts it into comments, strings, operators, words and single other characters, looking words up
 * through word_category. No state passes from one line to the next. Styling is sequential:
 * startStyling sets a position and each setStyling call moves it on by its length, so the runs
 * must follow one another without gaps.
 */
#include "platform/asm_lexer_qt.h"

#include <Qsci/qsciscintilla.h>

namespace {

// Two blanks in a row would leave an empty piece; dropping it keeps the empty word out of the set.
QSet<QByteArray> word_set(const char* words)
{
    QSet<QByteArray> set;
    for (const QByteArray& w : QByteArray(words).split(' '))
        if (!w.isEmpty()) set.insert(w);
    return set;
}

// The cast matters because char may be signed: a byte such as 0xE9 would then be negative and miss
// the u >= 0x80 test that keeps non-ASCII letters inside words. The dot counts because the entries
// B. and W. end in one: B.[SI] gives the word B. and then an operator.
bool is_word_char(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '_' || c == '.' ||
           c == '@' || c == '?' || c == '$' || u >= 0x80;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool is_operator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '[' || c == ']';
}

}  // namespace

AsmLexer::AsmLexer(QObject* parent) : QsciLexerCustom(parent)
{
    instructions_ = word_set(
        "AAA AAD AAM AAS ADC ADD AND CALL CBW CLC CLD CLI CMC CMP CMPSB CMPSW CWD DAA DAS DEC DIV "
        "HLT IDIV IMUL IN INC INT INTO IRET JA JAE JB JBE JC JCXZ JE JG JGE JL JLE JMP JNA JNAE JNB "
        "JNBE JNC JNE JNG JNGE JNL JNLE JNO JNP JNS JNZ JO JP JPE JPO JS JZ LAHF LDS LEA LES LODSB "
        "LODSW LOOP LOOPE LOOPNE LOOPNZ LOOPZ MOV MOVSB MOVSW MUL NEG NOP NOT OR OUT POP POPA POPF "
        "PUSH PUSHA PUSHF RCL RCR REP REPE REPNE REPNZ REPZ RETF RET ROL ROR SAHF SAL SAR SBB SCAS "
        "SHL SHR STC STD STI STOSB STOSW SUB TEST XCHG XLAT XLATB XOR");
    block_words_ = word_set("PROC MACRO SEGMENT ENDP ENDM ENDS");
    segment_regs_ = word_set("DS ES SS CS");
    registers_ = word_set("AX BX CX DX AH AL BL BH CH CL DH DL DI SI BP SP");
    // BYTE PTR and WORD PTR are two-word entries, matched in style_line.
    directives_ = word_set("ORG DB DW DD DUP SBYTE SWORD DWORD SDWORD SIZEOF LENGTHOF EQU END B. W. OFFSET INCLUDE");
    // Conditional assembly, repeat blocks, structures and the other MASM directives.
    directives_.unite(word_set("IF IFE IFDEF IFNDEF IFB IFNB IFIDN IFIDNI IFDIF IFDIFI IF1 IF2 ELSE ELSEIF ELSEIFE "
                               "ELSEIFDEF ELSEIFNDEF ENDIF REPT REPEAT IRP IRPC FOR FORC WHILE STRUC STRUCT LABEL "
                               "EVEN ALIGN TITLE SUBTTL PAGE PUBLIC EXTRN EXTERN INCLUDELIB DOSSEG ECHO"));
}

QString AsmLexer::description(int style) const
{
    switch (style) {
    case Text: return "Text";
    case Numbers: return "Numbers";
    case Instructions: return "Instructions";
    case Operators: return "Operators";
    case ProcMacro: return "PROC/MACRO";
    case Comments: return "Comments";
    case Strings: return "Strings";
    case Directives: return "Directives";
    case SegmentReg: return "Segment Reg";
    case Registers: return "Registers";
    case LineNumbers: return "Line Numbers";
    default: return {};
    }
}

const char* AsmLexer::blockStart(int* style) const
{
    if (style) *style = ProcMacro;
    return "PROC MACRO SEGMENT";
}

const char* AsmLexer::blockEnd(int* style) const
{
    if (style) *style = ProcMacro;
    return "ENDP ENDM ENDS";
}

// The first list that holds the word wins, so a word added to two lists takes the earlier style.
AsmLexer::Category AsmLexer::word_category(const QByteArray& w) const
{
    if (instructions_.contains(w)) return Instructions;
    if (block_words_.contains(w)) return ProcMacro;
    if (segment_regs_.contains(w)) return SegmentReg;
    if (registers_.contains(w)) return Registers;
    if (directives_.contains(w)) return Directives;
    return Text;
}

// BYTE, WORD and PTR are in none of the lists, as style_line colours them only as a pair, so they
// are named here to count as keywords.
bool AsmLexer::is_keyword(const QByteArray& w) const
{
    return word_category(w) != Text || w == "BYTE" || w == "WORD" || w == "PTR";
}

void AsmLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || start >= end) return;
    // Every construct ends with its line, so styling restarts at a line start.
    const int first = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    const int last = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end));
    for (int line = first; line <= last; ++line) {
        const int from = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
        const int to = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line));
        // The last line has no successor; next then equals to and the line-end step below is
        // skipped.
        const int next = line + 1 < ed->lines()
                             ? static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1))
                             : to;
        style_line(ed->bytes(from, to).left(to - from), from);
        // style_line does not get the line-end bytes, so they are styled here: after CR LF, next -
        // to is 2.
        if (next > to) {
            startStyling(to);
            setStyling(next - to, Text);
        }
    }
}

void AsmLexer::style_line(const QByteArray& s, int line_start)
{
    startStyling(line_start);
    const int n = static_cast<int>(s.size());
    int i = 0;
    auto emit_run = [&](int from, int to, int style) {
        if (to > from) setStyling(to - from, style);
    };
    while (i < n) {
        const char c = s[i];
        if (c == ';') {
            emit_run(i, n, Comments);
            return;
        }
        // Only the same kind of quote closes the string, and an unclosed one runs to the end of
        // the line. The string is consumed whole, so a ';' inside it starts no comment.
        if (c == '"' || c == '\'') {
            int j = s.indexOf(c, i + 1);
            j = j < 0 ? n : j + 1;
            emit_run(i, j, Strings);
            i = j;
        } else if (is_operator(c)) {
            emit_run(i, i + 1, Operators);
            ++i;
        } else if (is_word_char(c)) {
            int j = i;
            while (j < n && is_word_char(s[j])) ++j;
            const QByteArray word = s.mid(i, j - i).toUpper();
            // A leading digit decides before the lists do: 0FFh is a number throughout, while FFh
            // is looked up and ends as Text.
            int style = (c >= '0' && c <= '9') ? Numbers : word_category(word);
            if (word == "BYTE" || word == "WORD") {
                int k = j;
                while (k < n && is_blank(s[k])) ++k;
                // For "byte ptr [bx]" j is 4 and k is 5; the character at 8 is a blank, so j
                // becomes 8 and both words and their gap form one run. In "byte ptrx" the x fails
                // the last test and BYTE stays Text.
                if (k > j && s.mid(k, 3).toUpper() == "PTR" && (k + 3 == n || !is_word_char(s[k + 3]))) {
                    j = k + 3;
                    style = Directives;
                }
            }
            emit_run(i, j, style);
            i = j;
        } else {
            emit_run(i, i + 1, Text);
            ++i;
        }
    }
}
