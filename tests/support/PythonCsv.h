#pragma once
// A CSV file as Python's csv module reads it (strict RFC 4180 quoting), for
// round-trip tests. A missing python3 fails the test with a clear message.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

using TTable = std::vector<std::vector<QString>>;

// The file as Python's csv module reads it.
inline TTable ReadWithPython(const QString& path, const char* encoding, QChar separator = u',')
{
    const QString script =
        QStringLiteral("import csv, json, sys\n"
                       "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                       "    rows = list(csv.reader(f, delimiter=sys.argv[3], strict=True))\n"
                       "sys.stdout.write(json.dumps(rows))\n");
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), script, path, QLatin1String(encoding), QString(separator)});
    if (!python.waitForStarted()) {
        ADD_FAILURE() << "cannot run python3 (install the python3 package): "
                      << python.errorString().toStdString();
        return {};
    }
    python.waitForFinished(60000);
    if (python.exitCode() != 0) {
        ADD_FAILURE() << "python's csv reader failed: "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    TTable table;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        table.emplace_back();
        for (const QJsonValue& field : row.toArray())
            table.back().push_back(field.toString());
    }
    return table;
}
