#pragma once
// The application's look: colours, fonts, sizes, right-to-left layout and the Persian captions of
// the standard buttons.
#include <QColor>
#include <QFont>
#include <QString>

class QApplication;
class QCoreApplication;
class QWidget;

namespace ui {

inline const QColor kFocusColour{255, 192, 255};       // an entry box holding the focus (0xFFC0FF)
inline const QColor kNormalColour{255, 255, 255};      // an entry box otherwise
inline const QColor kWindowBackground{128, 128, 255};  // every window
inline const QColor kPickerBackground{192, 192, 255};  // the two pickers
inline const QColor kGreen{0, 255, 0};                 // statement amount of 0 or more
inline const QColor kRed{255, 0, 0};                   // statement amount below 0

// Font families as the windows name them. Where a family is not installed Qt uses its
// substitute (set up by setupApplication): "Tahoma" -> "Noto Sans Arabic", "B Titr" -> "Titr".
inline const QString kTahoma = QStringLiteral("Tahoma");
inline const QString kTitr = QStringLiteral("B Titr");

// The window's standard face at a point size (0: the application font's size).
QFont tahoma(qreal pointSize = 0, bool bold = false);
// The face of date and amount boxes and a few totals.
QFont titr(qreal pointSize = 0, bool bold = false);

// Window sizes are designed in twips; 15 twips make one pixel.
constexpr int twips(int tw) { return tw >= 0 ? (tw + 7) / 15 : -((-tw + 7) / 15); }

// Sets a widget's background and makes it painted: the Window role, and the role the widget
// paints its background with (buttons, option buttons and check boxes paint the Button role).
void setBackground(QWidget* w, const QColor& colour);

// A run of n blanks: window and message titles begin with one, so they stand at the right of
// the title bar.
inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The width a title bar needs to show the title whole: the title in the title bars' font, bold, and
// room for the window's icon, its three buttons and the title's margins.
int titleBarWidth(const QString& title);
// Makes the window at least as wide as its title needs. Its controls keep their sizes and their
// places to each other, the group in the middle of the wider window: a laid-out window gets the
// room as wider margins on both sides, a fixed-size window without a layout moves its controls
// by half the room. Any other window just gets wider. A window without a title bar keeps its size.
void fitTitle(QWidget* window);
// Gives a window laid out by a vertical or grid layout a strut as wide as its title needs (a
// message box, which sizes itself to its layout when shown); false for any other layout.
bool addTitleStrut(QWidget* window);

// The title a message box shows when it is given none.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Loads Qt's own Persian translation (qtbase_fa.qm from Qt's translations folder) into the
// application, so OK and Cancel read in Persian. False when the file could not be loaded.
bool installPersianTranslation(QCoreApplication& app);

// Everything main() sets up before the first window: right-to-left layout, the font substitutes
// and the application font ("Tahoma"), the program's style (ui/style.h), file dialogs whose folder
// path reads left to right, whose file names, sizes and times read as they are written and whose
// questions about a file read right to left, the Persian translation. Returns
// installPersianTranslation's result.
bool setupApplication(QApplication& app);

}  // namespace ui
