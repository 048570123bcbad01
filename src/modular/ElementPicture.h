#pragma once
// The picture of one place of the scheme strip: the element's bitmap from the data folder (by its
// name, then its transliterated name), the empty-place picture when the element has none, with
// the piece's length written on it.
#include "modular/ElementOrder.h"

#include <QImage>

namespace zarnik {

// The font size of the length text, points.
constexpr int kSchemeFontSize = 6;

// The place's picture with its text drawn at x = round(width / 2 - 9), y = height - round(2.5 * font
// size) (the top of the text). A missing picture falls back to the empty-place picture, and that to
// a blank white place of the usual size, so the strip never has a hole.
QImage SchemePlaceImage(const SchemePlace &place, bool print);

} // namespace zarnik
