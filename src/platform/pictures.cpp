/*
 * Maps each button picture to PNG bytes embedded in the program and decodes them into an icon on
 * every call.
 */
#include "platform/pictures.h"

#include <QPixmap>

extern const unsigned char icon_show[];
extern const unsigned long icon_show_size;
extern const unsigned char icon_print[];
extern const unsigned long icon_print_size;
extern const unsigned char icon_refresh[];
extern const unsigned long icon_refresh_size;
extern const unsigned char icon_cards[];
extern const unsigned long icon_cards_size;

namespace plat {

QIcon Picture(TPicture p) {
    struct Bytes {
        const unsigned char* data;
        unsigned long size;
    };
    // Print, Refresh and Cards pick their own byte arrays; the last branch takes every other
    // value.
    const Bytes b = p == TPicture::Print     ? Bytes{icon_print, icon_print_size}
                    : p == TPicture::Refresh ? Bytes{icon_refresh, icon_refresh_size}
                    : p == TPicture::Cards   ? Bytes{icon_cards, icon_cards_size}
                                             : Bytes{icon_show, icon_show_size};
    QPixmap pm;
    // Passing the format explicitly tells Qt to read the bytes as PNG instead of guessing.
    pm.loadFromData(b.data, static_cast<uint>(b.size), "PNG");
    return QIcon(pm);
}

}  // namespace plat
