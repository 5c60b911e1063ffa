#pragma once
// Reading back the text of a PDF the program wrote (through pdftotext), and its pages as pictures
// (through pdftoppm).
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace testsupport {

// Arabic and Persian kaf and yeh look alike in some faces, so a PDF's text may give back either.
QString fold(QString s);

// The text of a PDF as pdftotext lays it out, with Arabic presentation forms folded back to
// letters, kaf and yeh folded, and the direction marks removed, so Persian words can be searched.
QStringList pdfLines(const QString& pdf);

// The text of each page of a PDF, as pdfLines gives it.
QList<QStringList> pdfPages(const QString& pdf);

// Where the text of a page (1-based) of a PDF stands, in points from the page's top left: the
// smallest rectangle around every word. Empty when the page has no text.
QRectF pdfTextBox(const QString& pdf, int page);

// A page (1-based) of a PDF drawn at the given dots per inch, as a viewer shows it; a null image
// when it cannot be drawn.
QImage pdfPageImage(const QString& pdf, int page, int dpi);

// The first line holding the text (folded), or -1.
int lineWith(const QStringList& lines, const QString& text);

// The lines of an account statement as printed, top to bottom: those holding a date and a
// balance ("بدهكار" or "بستانكار").
QStringList statementLines(const QStringList& lines);
// Whether a statement line shows the balance: the amount as a number of its own, directly
// followed by its side ("بدهكار" or "بستانكار"), so that a debit or credit of the same amount
// on the line does not pass for it.
bool holdsBalance(const QString& line, const QString& amount, const QString& side);

}  // namespace testsupport
