#pragma once
// A CSV file's records as a reader of CSV takes them: Python's csv module, each record a list
// of its fields.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

struct CsvRead {
    QJsonArray records;
    bool noPython = false;  // python3 is not installed: the test skips
    QString why;            // why the file was not read; empty when it was
};

inline CsvRead csvRecords(const QString& path) {
    CsvRead read;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        read.noPython = true;
        read.why = QStringLiteral("python3 is not installed");
        return read;
    }
    QProcess py;
    py.start(python, {QStringLiteral("-c"),
                      QStringLiteral("import csv,json,sys\n"
                                     "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                     "    print(json.dumps(list(csv.reader(f))))\n"),
                      path});
    if (!py.waitForFinished(60000) || py.exitCode() != 0) {
        read.why = QStringLiteral("the csv module did not read the file: ") +
                   QString::fromUtf8(py.readAllStandardError());
        return read;
    }
    read.records = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    return read;
}
