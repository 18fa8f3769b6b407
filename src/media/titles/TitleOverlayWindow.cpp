/*
 * Wraps a given widget, which must not be null, in a borderless window that input passes through.
 */
#include "media/titles/TitleOverlayWindow.h"

#include <QVBoxLayout>

TitleOverlayWindow::TitleOverlayWindow(QWidget* content, const QString& title)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(title);
    setWindowOpacity(0.0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window now owns the page view and deletes it with itself; the layout without margins
    // keeps it at full size.
    content->setParent(this);
    layout->addWidget(content);
}
