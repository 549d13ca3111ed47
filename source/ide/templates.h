#pragma once
// The texts a new source starts from, by template number: 0 COM, 1 EXE, 2 BIN, 3 BOOT.
#include <string>

enum TemplateNumber { template_COM = 0, template_EXE = 1, template_BIN = 2, template_BOOT = 3, template_CLEAN = 4 };

// LF line ends, the last line included; empty for any other number.
std::string template_text(int template_number);
// The line (from 0, within the template text) above the place where the user's code goes.
int template_code_line(int template_number);
