#pragma once
// The image of a program laid out by segments (a memory model of SMALL and up): every line's
// bytes at the image address the passes assembled them for, the gaps between segments zero.
#include <cstdint>
#include <string>

struct PreprocessContext;

std::string placed_image(const PreprocessContext& st);
// Paragraphs the program needs beyond an image of that size: the stack and whatever else of
// the layout lies past the last byte written.
uint16_t extra_paragraphs(const PreprocessContext& st, size_t image_size);
