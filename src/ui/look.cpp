#include "ui/look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QSpacerItem>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

#include "ui/style.h"

namespace ui {

namespace {
QString& titleStore() {
  static QString title = QStringLiteral("حسابداري فروشگاه");
  return title;
}

// Room a title bar takes besides its title: the window's icon, its three buttons, the gaps and the
// title's own margins (openbox's default theme takes 124 pixels), with a little to spare.
constexpr int kTitleBarFurniture = 130;

// The marks of Unicode's bidirectional algorithm that isolate a run of text, left to right or
// right to left, up to the mark that ends it.
constexpr QChar kLeftToRightIsolate(0x2066);
constexpr QChar kRightToLeftIsolate(0x2067);
constexpr QChar kPopIsolate(0x2069);

// The text isolated so that it reads in its own direction wherever it stands: a text whose first
// letter reads right to left, right to left; any other (Latin letters, or only digits and signs,
// as in "1405.09.22.mdb"), left to right. The marks added are not drawn.
QString asWritten(const QString& text) {
  if (text.isEmpty()) return text;
  return (text.isRightToLeft() ? kRightToLeftIsolate : kLeftToRightIsolate) + text + kPopIsolate;
}

// The texts of a file dialog's file lists (names, sizes, times, kinds) as they are drawn: each in
// its own direction, one without letters left to right, so "1405.09.22.mdb", "196.00 KiB" and
// "13:04:24" read as they are written inside the right-to-left dialog, not "mdb.1405.09.22".
class TextsAsWritten : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QString displayText(const QVariant& value, const QLocale& locale) const override {
    return asWritten(QStyledItemDelegate::displayText(value, locale));
  }
};

// The names a file dialog offers while a name is typed, each as it is written (TextsAsWritten) in
// the left-to-right list, so "پشتيبان 1405.09.22.mdb" reads as in the file lists and the name box,
// not with ".mdb" at the right of its Persian word; the current name is marked as the completer's
// own delegate, which this one replaces, marks it.
class OfferedNamesAsWritten : public TextsAsWritten {
 public:
  explicit OfferedNamesAsWritten(QAbstractItemView* view) : TextsAsWritten(view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem marked = option;
    marked.showDecorationSelected = true;
    if (view_->currentIndex() == index) marked.state |= QStyle::State_HasFocus;
    TextsAsWritten::paint(painter, marked, index);
  }

 private:
  QAbstractItemView* view_;
};

// Every file dialog, however its window reads:
// - its folder path, and the list of names it offers while a name is typed, read left to right, a
//   path from its root on the left (its file name box follows its text's own direction already);
// - the texts of its file lists, and the names it offers, read as they are written
//   (TextsAsWritten);
// - a question it asks about a file ("%1 already exists.") reads right to left, with the file's
//   name as it is written at its place, so the sentence's full stop ends it at its left.
class FileDialogTexts : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) fileDialogShown(dialog);
      else if (auto* box = qobject_cast<QMessageBox*>(watched)) messageShown(box);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void fileDialogShown(QFileDialog* dialog) {
    for (auto* folders : dialog->findChildren<QComboBox*>(QStringLiteral("lookInCombo")))
      folders->setLayoutDirection(Qt::LeftToRight);
    // The names offered while a name is typed: a list read left to right, as the folder path, each
    // name in it as it is written.
    for (auto* name : dialog->findChildren<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      QCompleter* completer = name->completer();
      if (!completer) continue;
      QAbstractItemView* offered = completer->popup();
      offered->setLayoutDirection(Qt::LeftToRight);
      QAbstractItemDelegate* delegate = offered->itemDelegate();
      if (!dynamic_cast<OfferedNamesAsWritten*>(delegate)) {
        offered->setItemDelegate(new OfferedNamesAsWritten(offered));
        if (delegate) delegate->deleteLater();
      }
    }
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
      if (view->objectName() != QLatin1String("listView") && view->objectName() != QLatin1String("treeView")) continue;
      // Only the plain delegate is replaced: the lists have no other of their own.
      QAbstractItemDelegate* delegate = view->itemDelegate();
      if (delegate && delegate->metaObject() == &QStyledItemDelegate::staticMetaObject) {
        view->setItemDelegate(new TextsAsWritten(view));
        delegate->deleteLater();
      }
    }
  }

  static void messageShown(QMessageBox* box) {
    auto* dialog = qobject_cast<QFileDialog*>(box->parentWidget());
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!dialog || !label || label->textFormat() == Qt::RichText) return;
    QString text = label->text();
    for (const QString& path : dialog->selectedFiles()) {
      // The whole path where the question quotes it, or else the file's name.
      for (const QString& name : {path, QFileInfo(path).fileName()}) {
        const qsizetype at = name.isEmpty() ? -1 : text.indexOf(name);
        if (at < 0) continue;
        text.replace(at, name.size(), asWritten(name));
        break;
      }
    }
    label->setText(text);
  }
};
}  // namespace

QFont tahoma(qreal pointSize, bool bold) {
  QFont f(kTahoma);
  f.setPointSizeF(pointSize > 0 ? pointSize : QApplication::font().pointSizeF());
  f.setBold(bold);
  return f;
}

QFont titr(qreal pointSize, bool bold) {
  QFont f(kTitr);
  f.setPointSizeF(pointSize > 0 ? pointSize : QApplication::font().pointSizeF());
  f.setBold(bold);
  return f;
}

void setBackground(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  p.setColor(w->backgroundRole(), colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

int titleBarWidth(const QString& title) {
  // The platform's title bar font, or the one Qt draws title bars with, whichever is wider; bold,
  // as window managers draw titles.
  int text = 0;
  for (QFont font :
       {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font("QMdiSubWindowTitleBar")}) {
    font.setBold(true);
    text = std::max(text, QFontMetrics(font).horizontalAdvance(title));
  }
  return text + kTitleBarFurniture;
}

bool addTitleStrut(QWidget* window) {
  QLayout* layout = window->layout();
  auto* grid = qobject_cast<QGridLayout*>(layout);
  auto* box = qobject_cast<QBoxLayout*>(layout);
  if (!grid && !(box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)))
    return false;
  const QMargins m = layout->contentsMargins();
  const int width = titleBarWidth(window->windowTitle()) - m.left() - m.right();
  auto* strut = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (grid) grid->addItem(strut, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
  else box->addItem(strut);
  layout->invalidate();
  return true;
}

void fitTitle(QWidget* window) {
  // A window without a title bar shows no title to make room for.
  if (window->windowFlags() & Qt::FramelessWindowHint) return;
  const int need = titleBarWidth(window->windowTitle());
  if (window->width() >= need) return;
  const int grown = need - window->width();
  if (QLayout* layout = window->layout()) {
    // The room goes to the margins, half on each side, never into the layout: a grid or a row
    // handed more width spreads its cells apart, and a box aligned in its cell leaves its label.
    QMargins m = layout->contentsMargins();
    m.setLeft(m.left() + grown / 2);
    m.setRight(m.right() + grown - grown / 2);
    layout->setContentsMargins(m);
    layout->activate();  // a fixed-size layout sizes the window here
    if (window->width() < need) window->resize(need, window->height());
    return;
  }
  if (window->minimumWidth() == window->maximumWidth()) {
    window->setFixedWidth(need);
    // The design stays whole, in the middle of the wider window.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow()) child->move(child->x() + grown / 2, child->y());
  } else {
    window->setMinimumWidth(std::max(window->minimumWidth(), need));
    window->resize(need, window->height());
  }
}

QString applicationTitle() { return titleStore(); }
void setApplicationTitle(const QString& title) { titleStore() = title; }

bool installPersianTranslation(QCoreApplication& app) {
  // Parented to the application, so it lives as long as the application does.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool setupApplication(QApplication& app) {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  QApplication::setStyle(new LookStyle);
  app.installEventFilter(new FileDialogTexts(&app));
  QFont::insertSubstitutions(kTahoma, {QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(kTitr, {QStringLiteral("Titr"), QStringLiteral("Noto Sans Arabic")});
  QFont f = QApplication::font();
  f.setFamily(kTahoma);
  QApplication::setFont(f);
  return installPersianTranslation(app);
}

}  // namespace ui
