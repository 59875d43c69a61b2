#include "platform/pictures.h"

#include <QPixmap>

#define KW_ICON(n)                      \
    extern const unsigned char icon_##n[]; \
    extern const unsigned long icon_##n##_size;
KW_ICON(show)
KW_ICON(print)
KW_ICON(refresh)
KW_ICON(cards)
KW_ICON(find)
KW_ICON(next)
KW_ICON(help)
#undef KW_ICON

namespace plat {

QIcon Picture(TPicture p) {
    struct Bytes {
        const unsigned char* data;
        unsigned long size;
    };
    Bytes b{icon_show, icon_show_size};
    switch (p) {
        case TPicture::Show: break;
        case TPicture::Print: b = {icon_print, icon_print_size}; break;
        case TPicture::Refresh: b = {icon_refresh, icon_refresh_size}; break;
        case TPicture::Cards: b = {icon_cards, icon_cards_size}; break;
        case TPicture::Find: b = {icon_find, icon_find_size}; break;
        case TPicture::Next: b = {icon_next, icon_next_size}; break;
        case TPicture::Help: b = {icon_help, icon_help_size}; break;
    }
    QPixmap pm;
    pm.loadFromData(b.data, static_cast<uint>(b.size), "PNG");
    return QIcon(pm);
}

}  // namespace plat
