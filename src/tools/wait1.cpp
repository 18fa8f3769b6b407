#include "tools/wait1.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CatchAll.h"

namespace {
constexpr int kFadeInDelayMs = 500;  // short work finishes before the window appears
}

wait1& wait1::instance() {
    static wait1* window = new wait1;  // lives for the run
    return *window;
}

wait1::wait1()
    : label_(new QLabel(this)), cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setWindowTitle(QStringLiteral("Please Wait"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("wait1.Cancel.Action", [this] { cancelled_ = true; }); });
}

void wait1::showme(bool withCancel) {
    label_->clear();
    cancel_->setVisible(withCancel);
    resize(360, withCancel ? 110 : 70);
    cancelled_ = false;
    shown_ = true;
    shownAt_ = QDateTime::currentDateTime();
    setWindowOpacity(0.0);
    show();
    QTimer::singleShot(kFadeInDelayMs, this, [this] {
        catchAll("wait1.FadeIn.Action", [this] {
            if (shown_) setWindowOpacity(1.0);
        });
    });
}

void wait1::hideme() {
    hide();
    shown_ = false;
    shownAt_ = QDateTime();
}

void wait1::setText(const QString& text) { label_->setText(text); }
