#pragma once
// Points the program's text lookup at a texts folder of the test's own for its lifetime, so a
// test can give the operator's language a table of its own.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/text/LocalizedStrings.h"

class TextsFolder {
  public:
    TextsFolder() {
        qputenv("KELVARA_TEXTS_DIR", dir_.path().toUtf8());
        platform::resetLocalizedStrings();
    }
    ~TextsFolder() {
        qunsetenv("KELVARA_TEXTS_DIR");
        platform::resetLocalizedStrings();
    }
    TextsFolder(const TextsFolder&) = delete;
    TextsFolder& operator=(const TextsFolder&) = delete;

    // Writes the table of one language ("<language>.tsv": key, tab, text, one row a line).
    void write(const QString& language, const QByteArray& lines) {
        QFile f(QDir(dir_.path()).filePath(language + ".tsv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
        f.close();
        platform::resetLocalizedStrings();
    }
    // The same table for the language an empty language argument tries first.
    void writeForOperator(const QByteArray& lines) {
        const QStringList languages = platform::preferredLanguages();
        ASSERT_FALSE(languages.isEmpty());
        write(languages.front(), lines);
    }

  private:
    QTemporaryDir dir_;
};
