/*
 * Puts the printer interface onto Qt's QPrinter, which prints either to a device or to a PDF file.
 * A QPainter exists only between BeginDoc and EndDoc, and TextOut fails outside that span. Printer
 * returns the printer set by SetPrinter, or else one process-wide TQtPrinter.
 */
#include "platform/print.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/dialogs.h"
#include "core/errors.h"
#include "core/text.h"

namespace plat {

struct TQtPrinter::Impl {
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<QPainter> painter;
    QFont font{QStringLiteral("Courier New")};
};

// With full page off, painter coordinates start at the printable area's corner, which matches the
// page sizes given by PageWidth and PageHeight.
TQtPrinter::TQtPrinter() : d_(std::make_unique<Impl>()) { d_->printer.setFullPage(false); }
TQtPrinter::~TQtPrinter() {
    if (d_->painter) d_->painter->end();
}

void TQtPrinter::PrintToPdf(const std::string& path) {
    d_->printer.setOutputFormat(QPrinter::PdfFormat);
    d_->printer.setOutputFileName(toQ(path));
}

void TQtPrinter::SetPortrait() { d_->printer.setPageOrientation(QPageLayout::Portrait); }

// The printable rectangle in device pixels at the printer's resolution, the same units that
// TextOut takes.
int TQtPrinter::PageWidth() { return d_->printer.pageLayout().paintRectPixels(d_->printer.resolution()).width(); }
int TQtPrinter::PageHeight() { return d_->printer.pageLayout().paintRectPixels(d_->printer.resolution()).height(); }

void TQtPrinter::SetFont(std::string_view family, int points) {
    d_->font = QFont(toQ(family));
    d_->font.setPointSize(points);
    d_->font.setStyleHint(QFont::TypeWriter);
    // A font change during a document reaches the active painter at once.
    if (d_->painter) d_->painter->setFont(d_->font);
}

int TQtPrinter::TextWidth(std::string_view s) {
    return QFontMetrics(d_->font, &d_->printer).horizontalAdvance(toQ(s));
}

int TQtPrinter::TextHeight(std::string_view) { return QFontMetrics(d_->font, &d_->printer).height(); }

void TQtPrinter::BeginDoc() {
    // Starting a new document first ends any painter still open from the previous one.
    if (d_->painter) d_->painter->end();
    d_->painter = std::make_unique<QPainter>();
    if (!d_->painter->begin(&d_->printer)) {
        // Dropping the failed painter makes any later TextOut throw instead of drawing on it.
        d_->painter.reset();
        throw EPrinter(PrinterNotPrintingText);
    }
    d_->painter->setFont(d_->font);
}

void TQtPrinter::TextOut(int x, int y, std::string_view s) {
    if (!d_->painter) throw EPrinter(PrinterNotPrintingText);
    std::string t(s);
    for (char& c : t)
        if (c == '\t') c = ' ';   // a tab left in a line is drawn as a blank
    const QFontMetrics m(d_->painter->font(), &d_->printer);
    // QPainter places text by its baseline, while callers pass the top of the text cell, so the
    // ascent is added: y 100 with an ascent of 40 draws at 140.
    d_->painter->drawText(QPoint(x, y + m.ascent()), toQ(t));
}

void TQtPrinter::NewPage() {
    if (!d_->printer.newPage()) throw EPrinter(PrinterNotPrintingText);
}

void TQtPrinter::EndDoc() {
    if (d_->painter) {
        d_->painter->end();
        d_->painter.reset();
    }
}

bool TQtPrinter::ExecuteDialog() {
    QPrintDialog dlg(&d_->printer);
    return dlg.exec() == QDialog::Accepted;
}

namespace {
// A function-local static is set up on first use, whatever the order of static initialization
// across files.
TPrinter*& current() {
    static TPrinter* p = nullptr;
    return p;
}
}  // namespace

TPrinter& Printer() {
    // Lives to the end of the process: a printer must not outlive the application's teardown order.
    static TQtPrinter* real = new TQtPrinter;
    return current() ? *current() : *real;
}

void SetPrinter(TPrinter* p) { current() = p; }

bool TPrintDialog::Execute() { return Dialogs().PrintDialog(); }

}  // namespace plat
