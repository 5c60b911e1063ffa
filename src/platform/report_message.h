#pragma once
// The one way the report engine speaks to the user: a warning box with a text and a title.
#include <QString>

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

// Shows a warning: OK button, stop icon, right to left (the application's message box).
void reportMessage(const QString& text, const QString& title);

}  // namespace platform
