#pragma once
// What the worker writes, so a test can find it again: the names it gives and the files it uses.
#include <QString>

namespace worker {

inline QString personName(const QString& tag, int i) { return QStringLiteral("شخص %1-%2").arg(tag).arg(i); }
inline QString goodsName(const QString& tag, int i) { return QStringLiteral("کالا %1-%2").arg(tag).arg(i); }
inline QString userName(const QString& tag, int i) { return QStringLiteral("کاربر %1-%2").arg(tag).arg(i); }
inline QString userPassword(int i) { return QStringLiteral("رمز %1").arg(i); }

// The backup target, in a folder of its own inside the program folder.
inline QString backupFolder(const QString& programFolder) { return programFolder + QStringLiteral("/backups"); }
inline QString backupTarget(const QString& programFolder) {
  return backupFolder(programFolder) + QStringLiteral("/1403.05.10.mdb");
}
// The invoice operation's boxes: the address its adds write and the one its save writes, and
// the discount and tax percents.
inline QString addedAddress() { return QStringLiteral("added"); }
inline QString savedAddress() { return QStringLiteral("saved"); }
inline QString discountPercent() { return QStringLiteral("10"); }
inline QString taxPercent() { return QStringLiteral("9"); }
// The goods of the invoices issued through the sales window (the test defines them, with stock).
inline QString windowGoods(int i) { return QStringLiteral("g%1").arg(i); }
// The report operation fills the sales report over every goods, or over this one.
inline QString reportGoods() { return QStringLiteral("g1"); }

// The restore alternates between two data files a test prepares: "a.mdb" and "b.mdb".
inline QString restoreFolder(const QString& programFolder) { return programFolder + QStringLiteral("/sources"); }
inline QString restoreSource(const QString& programFolder, int i) {
  return restoreFolder(programFolder) + (i % 2 ? QStringLiteral("/a.mdb") : QStringLiteral("/b.mdb"));
}

}  // namespace worker
