// The main window's banner picture.
#pragma once

#include <QPixmap>

namespace kw {

// The JPEG banner built into the program, decoded with libjpeg.
QPixmap ObrazBanera();
// Decodes a JPEG held in memory; a null image when it is not a JPEG.
QImage DekodujJpeg(const unsigned char* data, unsigned long size);

}  // namespace kw
