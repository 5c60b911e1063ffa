// Prints the table of `make bench`: per handler, its median time, the whole-table figure it
// replaces, their ratio, and whether it meets its goal.
//
//   benchtable bench/table.txt results/*.json
//
// The JSON files are Google Benchmark's output (--benchmark_out). Each line of the table file
// names one handler:
//
//   family | handler | measured | whole-table | goal
//
// measured and whole-table name a benchmark: a result whose name is the given name, or the
// given name followed by "/" and more (arguments, "iterations:3", "repeats:5_median"), in any
// program or, as "bench_sales@BM_AddLine", in the named one; where
// repetitions were run, the median is taken, else the time per iteration. "name:counter" takes
// a counter of the benchmark (such as peak_mb); "-" names nothing. A goal is a limit ("10ms",
// "1s", "150MB") and, for handlers that replace a whole-table read, a least ratio ("100x").
// Benchmarks that no line names are listed after the table, so a new one is seen.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

struct Result {
  QString program;     // the benchmark program (the JSON file's name)
  QString name;        // without the aggregate suffix
  bool median = false;
  double ms = 0;
  QJsonObject raw;
};

double toMs(double value, const QString& unit) {
  if (unit == QLatin1String("ns")) return value / 1e6;
  if (unit == QLatin1String("us")) return value / 1e3;
  if (unit == QLatin1String("s")) return value * 1e3;
  return value;
}

QList<Result> readResults(const QStringList& files) {
  QList<Result> results;
  for (const QString& path : files) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QJsonArray benchmarks = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("benchmarks")).toArray();
    for (const QJsonValue& v : benchmarks) {
      const QJsonObject b = v.toObject();
      const QString aggregate = b.value(QLatin1String("aggregate_name")).toString();
      if (!aggregate.isEmpty() && aggregate != QLatin1String("median")) continue;
      Result r;
      r.program = QFileInfo(path).completeBaseName();
      r.name = b.value(QLatin1String("run_name")).toString();
      if (r.name.isEmpty()) r.name = b.value(QLatin1String("name")).toString();
      r.median = aggregate == QLatin1String("median");
      r.ms = toMs(b.value(QLatin1String("real_time")).toDouble(), b.value(QLatin1String("time_unit")).toString());
      r.raw = b;
      results << r;
    }
  }
  return results;
}

bool nameMatches(const QString& resultName, const QString& wanted) {
  return resultName == wanted || resultName.startsWith(wanted + QLatin1Char('/'));
}

// The figure a table cell names: milliseconds, or the counter's value; nothing when no result
// has it. used collects the results taken.
std::optional<double> figure(const QList<Result>& results, const QString& ref, QSet<QString>* used) {
  if (ref.isEmpty() || ref == QLatin1String("-")) return std::nullopt;
  const int colon = ref.indexOf(QLatin1Char(':'));
  QString name = colon < 0 ? ref : ref.left(colon);
  QString program;
  if (const int at = name.indexOf(QLatin1Char('@')); at >= 0) {
    program = name.left(at);
    name = name.mid(at + 1);
  }
  const QString counter = colon < 0 ? QString() : ref.mid(colon + 1);
  const Result* best = nullptr;
  for (const Result& r : results) {
    if (!nameMatches(r.name, name) || (!program.isEmpty() && r.program != program)) continue;
    if (!counter.isEmpty() && !r.raw.contains(counter)) continue;
    if (!best || (r.median && !best->median)) best = &r;
  }
  if (!best) return std::nullopt;
  used->insert(best->program + u'@' + best->name);
  return counter.isEmpty() ? best->ms : best->raw.value(counter).toDouble();
}

QString showMs(double ms) {
  if (ms >= 1000) return QString::number(ms / 1000, 'f', 2) + QLatin1String(" s");
  if (ms >= 10) return QString::number(ms, 'f', 0) + QLatin1String(" ms");
  if (ms >= 1) return QString::number(ms, 'f', 1) + QLatin1String(" ms");
  return QString::number(ms, 'f', 2) + QLatin1String(" ms");
}

struct Goal {
  std::optional<double> limit;  // ms, or MB when megabytes
  bool megabytes = false;
  std::optional<double> ratio;
};

Goal parseGoal(const QString& text) {
  Goal g;
  static const QRegularExpression part(QStringLiteral("^([0-9.]+)(ms|s|MB|x)$"));
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = part.match(word);
    if (!m.hasMatch()) continue;
    const double n = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == QLatin1String("x")) g.ratio = n;
    else if (unit == QLatin1String("MB")) g.limit = n, g.megabytes = true;
    else g.limit = unit == QLatin1String("s") ? n * 1000 : n;
  }
  return g;
}

QString pad(const QString& s, int width) { return s.leftJustified(width); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: benchtable TABLE RESULTS.json...\n");
    return 2;
  }
  QFile tableFile(args[0]);
  if (!tableFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "benchtable: cannot read %s\n", qPrintable(args[0]));
    return 2;
  }
  const QList<Result> results = readResults(args.mid(1));
  QSet<QString> used;

  QList<QStringList> rows;
  rows << QStringList{QStringLiteral("family"), QStringLiteral("handler"), QStringLiteral("median"),
                      QStringLiteral("whole table"), QStringLiteral("ratio"), QStringLiteral("goal"),
                      QStringLiteral("met")};
  int missed = 0;
  QTextStream in(&tableFile);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    QStringList cells = line.split(QLatin1Char('|'));
    for (QString& c : cells) c = c.trimmed();
    while (cells.size() < 5) cells << QString();
    const Goal goal = parseGoal(cells[4]);
    const std::optional<double> value = figure(results, cells[2], &used);
    const std::optional<double> whole = figure(results, cells[3], &used);
    const auto show = [&](std::optional<double> v) {
      if (!v) return QStringLiteral("-");
      return goal.megabytes ? QString::number(*v, 'f', 0) + QLatin1String(" MB") : showMs(*v);
    };
    QString ratio = QStringLiteral("-");
    std::optional<double> r;
    if (value && whole && *value > 0) {
      r = *whole / *value;
      ratio = QString::number(*r, 'f', *r >= 10 ? 0 : 1) + QLatin1Char('x');
    }
    QString met;
    if (!value) {
      met = QStringLiteral("not run");
    } else {
      QStringList short_;
      if (goal.limit && *value > *goal.limit) short_ << QStringLiteral("limit");
      if (goal.ratio && (!r || *r < *goal.ratio)) short_ << QStringLiteral("ratio");
      met = short_.isEmpty() ? QStringLiteral("yes") : QStringLiteral("NO (") + short_.join(QLatin1String(", ")) + u')';
      if (!short_.isEmpty()) ++missed;
    }
    rows << QStringList{cells[0], cells[1], show(value), show(whole), ratio, cells[4], met};
  }

  QList<int> widths(rows[0].size(), 0);
  for (const QStringList& row : rows)
    for (int i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], int(row[i].size()));
  QTextStream out(stdout);
  for (int r = 0; r < rows.size(); ++r) {
    QStringList cells;
    for (int i = 0; i < rows[r].size(); ++i) cells << pad(rows[r][i], widths[i]);
    out << cells.join(QLatin1String("  ")).trimmed() << '\n';
    if (r == 0) {
      QStringList rules;
      for (const int w : widths) rules << QString(w, QLatin1Char('-'));
      out << rules.join(QLatin1String("  ")) << '\n';
    }
  }
  out << "\n" << missed << " goal(s) missed. median: the median of the repetitions where a benchmark repeats, "
      << "else the time per iteration.\n";

  QStringList others;
  for (const Result& r : results)
    if (!used.contains(r.program + u'@' + r.name)) others << QStringLiteral("%1@%2 %3").arg(r.program, r.name, showMs(r.ms));
  if (!others.isEmpty()) {
    out << "\nNot in bench/table.txt:\n";
    for (const QString& o : others) out << "  " << o << '\n';
  }
  return 0;
}
