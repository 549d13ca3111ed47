#pragma once
// The fixed-pitch font of the math tools' text boxes.
#include <QFont>

// Fixedsys where it exists, otherwise the system's fixed-pitch font, at 9 points.
QFont fixed_font();
