#pragma once
// The editor's margin symbols of breakpoints, the current line and errors: told apart by shape
// as well as colour (a red disc, a yellow arrow, an orange warning triangle), each with a dark
// outline so that it reads on the light margin and on the dark one alike.
#include <QImage>

QImage breakpoint_symbol();
QImage execution_symbol();
QImage error_symbol();
