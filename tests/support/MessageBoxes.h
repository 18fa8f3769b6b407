#pragma once
// The program's message boxes as the operator answers them: the shared alert in the platform's
// form, the sheets over a window, the notices left open and the questions waited for. Each box
// that shows has its text noted (with its informative text, after a line end) and is answered
// with the button `caption` names for its text, or with the box's Escape when that gives none.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "support/WaitUntil.h"

struct MessageBoxes {
    using Caption = std::function<QString(const QString& text)>;
    explicit MessageBoxes(Caption caption = {}) : caption(std::move(caption)) {
        QObject::connect(&poll, &QTimer::timeout, [this] { answerShown(); });
        poll.start(20);
    }

    // True once a box whose text holds `part` has shown (waiting up to `ms` for it).
    bool waitFor(const QString& part, int ms = 10000) {
        return waitUntil([&] { return !matching(part).isEmpty(); }, ms);
    }
    QStringList matching(const QString& part) const { return shown.filter(part); }

    QStringList shown;
    Caption caption;
    QTimer poll;

  private:
    void answerShown() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible() || answered(box)) continue;
            answered_.push_back(box);
            const QString text = box->informativeText().isEmpty()
                                     ? box->text()
                                     : box->text() + u'\n' + box->informativeText();
            shown << text;
            const QString wanted = caption ? caption(text) : QString();
            QAbstractButton* button = nullptr;
            for (QAbstractButton* b : box->buttons())
                if (!wanted.isEmpty() && b->text() == wanted) button = b;
            if (!button) button = box->escapeButton();
            // Clicked as Qt's own click does: a box over a window that a modal window holds
            // takes no input events, but its buttons still answer.
            if (button)
                button->click();
            else
                box->reject();
        }
    }
    bool answered(QMessageBox* box) {
        for (const QPointer<QMessageBox>& b : answered_)
            if (b == box) return true;
        return false;
    }
    std::vector<QPointer<QMessageBox>> answered_;
};
