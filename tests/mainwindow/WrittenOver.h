#pragma once
// A file written over with text, not sound, to its last byte, its name and size kept: what a
// copy or a tool that went wrong leaves of a track after it was cued or began to play.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

inline void overwriteWithText(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray line("this file was written over with text, not sound\n");
    QByteArray text;
    while (text.size() < file.size()) text += line;
    ASSERT_EQ(file.write(text.left(file.size())), file.size());
}
