#pragma once
// Answers the next file dialog that opens, from inside its own modal loop: the operator goes to
// `path`'s folder, types its file name over the one suggested and confirms. `asked` tells that
// a dialog was answered.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

struct FileDialogAnswer {
    bool asked = false;
    QTimer timer;
    explicit FileDialogAnswer(const QString& path) {
        QObject::connect(&timer, &QTimer::timeout, [this, path] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(top);
                if (!dialog || !dialog->isVisible()) continue;
                timer.stop();
                asked = true;
                dialog->setDirectory(QFileInfo(path).absolutePath());
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(QFileInfo(path).fileName());
                static_cast<QDialog*>(dialog)->accept();
                return;
            }
        });
        timer.start(20);
    }
};
