// The data-file maker: lays the delivered "data.mdb" and "l.mdb" into a program folder.
// A file that is already there is left as it is: a shop's data is never overwritten.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "store/maker.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: makedata FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) return 1;
  int rc = 0;
  const QString data = folder.filePath(QStringLiteral("data.mdb"));
  const QString users = folder.filePath(QStringLiteral("l.mdb"));
  if (!QFileInfo::exists(data)) {
    if (store::createDataFile(data)) std::printf("made %s\n", qPrintable(data));
    else { std::fprintf(stderr, "could not make %s\n", qPrintable(data)); rc = 1; }
  }
  if (!QFileInfo::exists(users)) {
    if (store::createUsersFile(users)) std::printf("made %s\n", qPrintable(users));
    else { std::fprintf(stderr, "could not make %s\n", qPrintable(users)); rc = 1; }
  }
  return rc;
}
