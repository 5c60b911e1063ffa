#pragma once
// Printing without a printer: what the report preview and the program's direct prints do when
// the system has no printer. They say so ("چاپگري يافت نشد", title "اخطار") and offer to save
// the page as a PDF file instead.
//
//   if (!platform::printerAvailable()) {
//     platform::offerPdfInstead(title, [&](const QString& path) { return writeMyPdf(path); }, this);
//     return;
//   }
#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Writes the page(s) to a PDF file at path; false when the file could not be written.
using PdfWriter = std::function<bool(const QString& path)>;

// True when the system has a printer to print on.
bool printerAvailable();

// The caption of the "save as PDF" question and of the preview's button.
QString saveAsPdfCaption();

// Asks for a file name (docName + ".pdf" in the home folder proposed, with "-" for the
// characters a file name cannot hold; ".pdf" added when the name lacks it) and has write()
// write it there. Cancelling writes nothing; a file that could not be written gives
// "فايل PDF ذخيره نشد".
void saveAsPdf(const QString& docName, const PdfWriter& write, QWidget* parent);

// The no-printer path: the warning, then saveAsPdf.
void offerPdfInstead(const QString& docName, const PdfWriter& write, QWidget* parent);

// Tests: while set, printerAvailable() asks hasPrinter, and saveAsPdf takes its file name from
// pdfFileName (given the proposed path; an empty answer cancels) in place of the file dialog.
struct PrintHooks {
  std::function<bool()> hasPrinter;
  std::function<QString(const QString& proposed)> pdfFileName;
};
void setPrintHooks(PrintHooks hooks);

}  // namespace platform
