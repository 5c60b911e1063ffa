#pragma once
// The one way the report engine speaks to the user: a warning box with a text and a title.
// Tests (and, later, the window kit) put their own handler in its place.
#include <QString>
#include <functional>

namespace platform {

// "The report file was not found": a missing or unreadable report file, or a report that
// could not be laid out.
QString reportFileMissingText();
// "No printer was found".
QString noPrinterText();
// "The PDF file could not be saved".
QString pdfNotSavedText();
// The title of the engine's warnings.
QString reportWarningTitle();

using ReportMessageHandler = std::function<void(const QString& text, const QString& title)>;

// Shows a warning (OK button, stop icon, right to left) through the handler in place, or a
// QMessageBox when none is set.
void reportMessage(const QString& text, const QString& title);

// Puts a handler in place of the message box; an empty handler restores the box.
void setReportMessageHandler(ReportMessageHandler handler);

}  // namespace platform
