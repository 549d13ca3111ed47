#pragma once
// A listing of the last pass: address, bytes and text of every precompiled line.
#include <string>

struct AsmState;

std::string make_listing(const AsmState& st);
