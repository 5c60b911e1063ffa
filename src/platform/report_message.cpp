/*
 * Supplies the report engine's fixed warning texts and title, and shows each warning through the
 * application's message box with a stop icon.
 */
#include "platform/report_message.h"

#include "ui/message.h"

namespace platform {

QString reportFileMissingText() { return QStringLiteral("فايل گزارش يافت نشد"); }
QString noPrinterText() { return QStringLiteral("چاپگري يافت نشد"); }
QString pdfNotSavedText() { return QStringLiteral("فايل PDF ذخيره نشد"); }
QString reportWarningTitle() { return QStringLiteral("اخطار"); }

void reportMessage(const QString& text, const QString& title) { ui::msgBox(text, ui::mb::Stop, title); }

}  // namespace platform
