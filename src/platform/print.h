// The printer object with its canvas, in device units of the printable area:
// what the report printing draws on. Tests put a recording printer in its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plat {

// The error of a printer that does not take the job.
inline constexpr const char* PrinterNotPrintingText = "Nie można drukować na wybranej drukarce";

class TPrinter {
public:
    virtual ~TPrinter() = default;
    virtual void SetPortrait() = 0;
    virtual int PageWidth() = 0;                       // printable width, device pixels
    virtual int PageHeight() = 0;                      // printable height
    virtual void SetFont(std::string_view family, int points) = 0;
    virtual int TextWidth(std::string_view s) = 0;
    virtual int TextHeight(std::string_view s) = 0;
    virtual void BeginDoc() = 0;                       // EPrinter when it cannot start
    virtual void TextOut(int x, int y, std::string_view s) = 0;   // y: top of the text cell
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // The print dialog on this printer; settings stay for the next job.
    virtual bool ExecuteDialog() = 0;
};

// The application's printer: a real one through the system's print service, or a PDF file.
class TQtPrinter final : public TPrinter {
public:
    TQtPrinter();
    ~TQtPrinter() override;
    void SetPortrait() override;
    int PageWidth() override;
    int PageHeight() override;
    void SetFont(std::string_view family, int points) override;
    int TextWidth(std::string_view s) override;
    int TextHeight(std::string_view s) override;
    void BeginDoc() override;
    void TextOut(int x, int y, std::string_view s) override;
    void NewPage() override;
    void EndDoc() override;
    bool ExecuteDialog() override;
    void PrintToPdf(const std::string& path);          // tests and headless use
private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

TPrinter& Printer();
void SetPrinter(TPrinter* p);   // nullptr: the application's real printer

// The print dialog component of a window.
class TPrintDialog {
public:
    bool Execute();
};

}  // namespace plat
