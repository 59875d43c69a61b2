/*
 * Decodes the JPEG bytes built into the program with libjpeg into an RGB888 QImage, then turns it
 * into a QPixmap. A libjpeg error calls onError, which jumps back to the setjmp in DekodujJpeg;
 * there the decompressor is destroyed and a null image is returned.
 */
#include "shell/banner.h"

#include <csetjmp>
#include <cstdio>

#include <QImage>

#include <jpeglib.h>

extern const unsigned char banner_jpg[];
extern const unsigned long banner_jpg_size;

namespace kw {

namespace {
// pub must stay the first member so cinfo->err, which points at it, can be cast back to the whole
// struct.
struct ErrorMgr {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorMgr*>(cinfo->err);
    std::longjmp(err->jump, 1);
}
}  // namespace

QImage DekodujJpeg(const unsigned char* data, unsigned long size) {
    jpeg_decompress_struct cinfo{};
    ErrorMgr err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    QImage img;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return QImage();
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Asks for three bytes per pixel, the layout of Format_RGB888.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    img = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each row is decoded straight into the image's own scanline.
        JSAMPROW row = img.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return img;
}

QPixmap ObrazBanera() { return QPixmap::fromImage(DekodujJpeg(banner_jpg, banner_jpg_size)); }

}  // namespace kw
