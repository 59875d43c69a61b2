// The help pictures as drawn: no ring or pointer over a figure or a caption,
// and every pointer runs from its ring to its caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QPainterPath>

#include "controlnumbers/help_pictures.h"
#include "core/text.h"

namespace {

using kw::UkladWzoru;

// Antialiasing spreads a stroke by about half a pixel more.
constexpr double Rozmycie = 0.5;

// Does the segment a-b, drawn `pioro` wide, touch the rectangle?
bool Przecina(QPointF a, QPointF b, const QRectF& prostokat, double pioro) {
    // The rectangle is grown by half the pen width plus the antialiasing spread, so the segment
    // counts as touching once its drawn edge reaches the rectangle. The segment is then clipped
    // against the four sides in turn. Example: a=(0,5), b=(10,5), pen 0, rectangle x 4..6 and y
    // 0..10 grown to 3.5..6.5; the left side gives t0=0.35, the right side t1=0.65, and since
    // 0.35≤0.65 it touches.
    const double d = pioro / 2 + Rozmycie;
    const QRectF r = prostokat.adjusted(-d, -d, d, d);
    // [t0, t1] is the part of the segment, as a fraction from a to b, still inside every side
    // checked so far. The p and q entries go left, right, top, bottom.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A zero p means the segment runs parallel to that side, so it misses only if it lies
        // wholly beyond it (negative q).
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p is a side the segment enters through, so it raises t0. The others are sides
        // it leaves through, so they lower t1. An empty range means no point of the segment is
        // inside.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// The rounded outline is moved out by o on every side, its corner radius moving with it. The
// radius is held at zero, so a large inward offset gives square corners, not a negative radius.
QPainterPath Obrys(const QRectF& sciezka, double o) {
    QPainterPath p;
    const double r = UkladWzoru::PromienPierscienia + o;
    p.addRoundedRect(sciezka.adjusted(-o, -o, o, o), std::max(r, 0.0), std::max(r, 0.0));
    return p;
}
// The outside and the inside of a ring's stroke.
QPainterPath Zewnatrz(const QRectF& r) { return Obrys(r, UkladWzoru::PioroPierscienia / 2 + Rozmycie); }
QPainterPath Wewnatrz(const QRectF& r) { return Obrys(r, -(UkladWzoru::PioroPierscienia / 2 + Rozmycie)); }

// Names a text by its kind, as a number, and its place, for failure messages.
std::string Opis(const UkladWzoru::Tekst& t) {
    const QRectF& r = t.miejsce;
    return "text " + std::to_string(static_cast<int>(t.rodzaj)) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
}

struct Obraz {
    const char* nazwa;
    kw::WzorWydruku (*wzor)();
};

const Obraz Obrazy[] = {{"daily report", kw::WzorRaportuDobowego}, {"receipt", kw::WzorParagonu}};

// The count checks come first because the loop reads the pointers by ring index.
TEST(HelpPictures, NoRingOrPointerCrossesAFigureOrACaption) {
    for (const Obraz& o : Obrazy) {
        SCOPED_TRACE(o.nazwa);
        const kw::WzorWydruku w = o.wzor();
        const UkladWzoru u = kw::RozmiescWzor(w);
        const QRectF obraz(0, 0, w.szerokosc, w.wysokosc);
        ASSERT_EQ(u.pierscienie.size(), w.pierscienie.size());
        ASSERT_EQ(u.wskazniki.size(), w.pierscienie.size());
        ASSERT_EQ(u.linieBazowe.size(), w.linie.size());
        EXPECT_TRUE(obraz.contains(u.papier));

        for (std::size_t i = 0; i < u.pierscienie.size(); ++i) {
            SCOPED_TRACE(plat::toQ(w.pierscienie[i].podpis).toStdString());
            const QRectF& ring = u.pierscienie[i];
            const QPainterPath zew = Zewnatrz(ring), wew = Wewnatrz(ring);
            int pola = 0;
            for (const auto& t : u.teksty) {
                // A figure of this ring must fit inside the inner edge of the ring's stroke. Every
                // other text must keep clear of its outer edge.
                if (t.rodzaj == UkladWzoru::Tekst::Pole && t.pierscien == static_cast<int>(i)) {
                    ++pola;
                    EXPECT_TRUE(wew.contains(t.miejsce)) << "its own figure is cut by the ring: " << Opis(t);
                } else {
                    EXPECT_FALSE(zew.intersects(t.miejsce)) << "the ring crosses " << Opis(t);
                }
            }
            EXPECT_GE(pola, 1) << "the ring holds no figure";
            // Each pair of rings is checked once, against the earlier ring only.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(zew.intersects(Zewnatrz(u.pierscienie[j]))) << "touches ring " << j;

            // The pointer leaves the ring's side level with its middle and ends at its caption.
            const auto& wsk = u.wskazniki[i];
            // A pointer needs at least two points to make one segment.
            ASSERT_GE(wsk.size(), 2u);
            const QRectF& podpis = u.podpisy[i];
            EXPECT_TRUE(obraz.contains(podpis));
            EXPECT_FALSE(podpis.intersects(u.papier));
            // A ring marked in lewe has its pointer leave from its left side and end at the
            // caption's right side, within 4 pixels. Otherwise it is the other way round.
            EXPECT_DOUBLE_EQ(wsk.front().x(), u.lewe[i] ? ring.left() : ring.right());
            EXPECT_DOUBLE_EQ(wsk.front().y(), ring.center().y());
            EXPECT_NEAR(wsk.back().y(), podpis.center().y(), 0.01);
            EXPECT_NEAR(wsk.back().x(), u.lewe[i] ? podpis.right() : podpis.left(), 4);
            for (std::size_t s = 0; s + 1 < wsk.size(); ++s) {
                for (const auto& t : u.teksty)
                    EXPECT_FALSE(Przecina(wsk[s], wsk[s + 1], t.miejsce, UkladWzoru::PioroWskaznika))
                        << "pointer segment " << s << " crosses " << Opis(t);
                // Other rings are tested through the bounding box of their outer edge, which is a
                // little larger than the rounded ring itself.
                for (std::size_t j = 0; j < u.pierscienie.size(); ++j) {
                    if (j == i) continue;
                    EXPECT_FALSE(Przecina(wsk[s], wsk[s + 1], Zewnatrz(u.pierscienie[j]).boundingRect(),
                                          UkladWzoru::PioroWskaznika))
                        << "pointer segment " << s << " crosses ring " << j;
                }
            }
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(podpis.intersects(u.podpisy[j])) << "caption " << j;
        }
    }
}

// The check above sees the figures: a pointer led straight right from the
// receipt's date, as the pictures once had it, runs over "10:15".
TEST(HelpPictures, APointerAcrossTheLineIsCaught) {
    // A horizontal line from the date ring's right side to 10 pixels past the paper must touch
    // exactly one printed text.
    const kw::WzorWydruku w = kw::WzorParagonu();
    const UkladWzoru u = kw::RozmiescWzor(w);
    const QRectF& data = u.pierscienie.front();
    ASSERT_EQ(w.pierscienie.front().podpis, "Data wydruku");
    const QPointF od(data.right(), data.center().y()), do_(u.papier.right() + 10, data.center().y());
    const auto trafione = std::count_if(u.teksty.begin(), u.teksty.end(), [&](const auto& t) {
        return t.rodzaj == UkladWzoru::Tekst::Druk && Przecina(od, do_, t.miejsce, UkladWzoru::PioroWskaznika);
    });
    EXPECT_EQ(trafione, 1);
}

}  // namespace
