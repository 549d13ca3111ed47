#include "ide/templates.h"

#include <sstream>

namespace {

const char* const com_template =
    "#make_COM#\n"
    "\n"
    "; DOS loads a COM program at CS:0100h\n"
    "ORG 100h\n";

const char* const boot_template =
    "#make_BOOT#\n"
    "\n"
    "; The BIOS loads a boot sector at 0000:7C00h\n"
    "ORG 7C00h\n";

const char* const bin_template =
    "#make_BIN#\n"
    "\n"
    "; Load address of the image (CS:IP below\n"
    ";   normally points to the same place):\n"
    "#LOAD_SEGMENT=1234#\n"
    "#LOAD_OFFSET=0000#\n"
    "\n"
    "; Register values when the image starts:\n"
    "#AX=1234#\n"
    "#BX=0000#\n"
    "#CX=0000#\n"
    "#DX=0000#\n"
    "#DS=0000#\n"
    "#ES=0000#\n"
    "#SI=0000#\n"
    "#DI=0000#\n"
    "#BP=0000#\n"
    "#CS=1234#\n"
    "#IP=0000#\n"
    "#SS=0000#\n"
    "#SP=0000#\n";

const char* const exe_code_marker = "; Your code goes here.";

const char* const exe_template =
    "; DOS EXE program\n"
    ";\n"
    ";   File:     ?.asm\n"
    ";   Date:     ?\n"
    ";   Version:  1.00\n"
    "\n"
    "; This directive makes the output an EXE file:\n"
    "#MAKE_EXE#\n"
    "\n"
    "DATA_SEG    SEGMENT 'DATA'\n"
    "\n"
    "; Your data goes here.\n"
    "\n"
    "DATA_SEG    ENDS\n"
    "\n"
    "STACK_SEG   SEGMENT STACK 'STACK'\n"
    "            DW      100h DUP(?)\n"
    "STACK_SEG   ENDS\n"
    "\n"
    "CODE_SEG    SEGMENT 'CODE'\n"
    "\n"
    "MAIN        PROC    FAR\n"
    "\n"
    "; A far RET at the end returns to DOS through PSP:0000.\n"
    "            PUSH    DS\n"
    "            MOV     AX, 0\n"
    "            PUSH    AX\n"
    "\n"
    "; Point DS and ES at the data segment.\n"
    "            MOV     AX, DATA_SEG\n"
    "            MOV     DS, AX\n"
    "            MOV     ES, AX\n"
    "\n"
    "\n"
    "; Your code goes here.\n"
    "\n"
    "\n"
    "\n"
    "; Back to DOS.\n"
    "            RET\n"
    "MAIN        ENDP\n"
    "\n"
    "CODE_SEG    ENDS\n"
    "\n"
    "            END     MAIN    ; entry point\n";

}  // namespace

std::string template_text(int n)
{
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
