/*
 * Each tick turns a counter into dots: 3 gives three dots, 13 three blanks and seven dots, 21 just
 * rewinds.
 */
#include "ide/status_animation.h"

std::optional<std::string> PassAnimation::tick()
{
    std::optional<std::string> label;
    const int c = counter_;
    if (c >= 0 && c <= 10) label = std::string(static_cast<size_t>(c), '.');
    else if (c >= 11 && c <= 20)
        label = std::string(static_cast<size_t>(c - 10), ' ') + std::string(static_cast<size_t>(20 - c), '.');
    else counter_ = 0;
    ++counter_;
    return label;
}
