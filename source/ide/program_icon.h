#pragma once
// The program's icon: a chip with "86" on it, drawn here so that no image plug-in is needed.
#include <QIcon>

QIcon program_icon();
