#pragma once
// Answers every modal window that opens with Escape, noting its text (a message box's, else
// its title) and the window it stood over, so that a test's step can go on without a person.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

struct ModalWatch {
    QStringList seen;
    QList<QWidget*> over;
    QTimer timer;
    ModalWatch() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen << (box ? box->text() : modal->windowTitle());
            over << (modal->parentWidget() ? modal->parentWidget()->window() : nullptr);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        timer.start(20);
    }
};
