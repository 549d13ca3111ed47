/*
 * Holds the starting programs as string constants and hands them out by number. The place for the
 * user's code is not stored as a number: template_code_line searches the text for a marker line,
 * so lines may be added to the EXE text without adjusting anything else.
 */
#include "ide/templates.h"

#include <sstream>

namespace {

// Written as the samples are: the output directive in capitals, a short explanation on top,
// and comments after the lines they explain.
const char* const com_template =
    "; A COM program: code, data and stack share one segment (CS = DS = ES = SS).\n"
    "\n"
    "#MAKE_COM#              ; the output is a COM program\n"
    "ORG 100h                ; DOS loads it at offset 100h of that segment\n";

// ORG 7C00h makes label offsets agree with the load address as long as the segment registers hold
// 0.
const char* const boot_template =
    "; A boot sector: the BIOS loads these 512 bytes at 0000:7C00h and jumps there.\n"
    "\n"
    "#MAKE_BOOT#             ; the output is a boot sector image\n"
    "ORG 7C00h               ; the offset where the BIOS puts us\n";

const char* const bin_template =
    "; A BIN image is only the assembled bytes. The #NAME=value# lines say where\n"
    "; it is loaded and what the registers hold when it starts (hexadecimal,\n"
    "; without the h); they go to the .binf file beside the image.\n"
    "\n"
    "#MAKE_BIN#                      ; the output is a raw image, no header\n"
    "#LOAD_SEGMENT=1234#             ; load the image at 1234:0000\n"
    "#LOAD_OFFSET=0000#\n"
    "\n"
    "#AX=1234#                       ; the registers when the image starts\n"
    "#BX=0000#\n"
    "#CX=0000#\n"
    "#DX=0000#\n"
    "#DS=0000#\n"
    "#ES=0000#\n"
    "#SI=0000#\n"
    "#DI=0000#\n"
    "#BP=0000#\n"
    "#CS=1234#                       ; usually CS:IP is the load address\n"
    "#IP=0000#\n"
    "#SS=0000#\n"
    "#SP=0000#\n";

// Has to equal one whole line of exe_template, character for character and without leading blanks,
// or template_code_line finds nothing.
const char* const exe_code_marker = "; your code goes here";

// DS must be pushed before it is loaded with data_seg, because at the start it holds the PSP
// segment. The far RET pops 0 into IP and that segment into CS, and so reaches the exit
// instruction DOS keeps at PSP:0000.
const char* const exe_template =
    "; An EXE program: segments of its own for data, stack and code.\n"
    ";\n"
    "; DOS fixes up every place that names a segment (MOV AX, data_seg), sets\n"
    "; CS:IP to the procedure named by END and SS:SP to the stack segment. DS and\n"
    "; ES point to the program segment prefix at the start.\n"
    "\n"
    "#MAKE_EXE#                      ; the output is an EXE program\n"
    "\n"
    "data_seg SEGMENT 'DATA'\n"
    "\n"
    "; your data goes here\n"
    "\n"
    "data_seg ENDS\n"
    "\n"
    "stack_seg SEGMENT STACK 'STACK'\n"
    "        DW 100h DUP(?)          ; 512 bytes of stack\n"
    "stack_seg ENDS\n"
    "\n"
    "code_seg SEGMENT 'CODE'\n"
    "\n"
    "start PROC FAR\n"
    "        PUSH DS                 ; the far RET at the end returns to DOS\n"
    "        MOV AX, 0               ; through PSP:0000\n"
    "        PUSH AX\n"
    "\n"
    "        MOV AX, data_seg        ; DS and ES = our data (the loader fills in the number)\n"
    "        MOV DS, AX\n"
    "        MOV ES, AX\n"
    "\n"
    "\n"
    "; your code goes here\n"
    "\n"
    "\n"
    "\n"
    "        RET                     ; back to DOS\n"
    "start ENDP\n"
    "\n"
    "code_seg ENDS\n"
    "\n"
    "END start                       ; the program starts at start\n";

}  // namespace

std::string template_text(int n)
{
    // template_CLEAN has no case of its own and gets the empty text through the default.
    switch (n) {
    case template_COM: return com_template;
    case template_EXE: return exe_template;
    case template_BIN: return bin_template;
    case template_BOOT: return boot_template;
    default: return {};
    }
}

int template_code_line(int n)
{
    std::istringstream in(template_text(n));
    std::string line;
    for (int index = 0; std::getline(in, line); ++index)
        if (line == exe_code_marker && index > 0 && n == template_EXE) return index - 1;
    return -1;
}
