/*
 * A click, a drop, the delete keys and open all end in assign, which records the file, writes the
 * setting under preferencesKey, loads the picture and asks for a repaint. preferencesKey and
 * exampleFile must therefore be set before open is called. Painting uses only the loaded picture
 * and hasFile_, and does not go back to the disk.
 */
#include "controls/ZuImageWell.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include "core/CatchAll.h"
#include "core/FileTypes.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"

namespace {

// The picture files a well takes: those of the PNG, JPEG and GIF file types, by their names.
bool isPictureFile(const QFileInfo& file) {
    return FileTypes::matchesAny(
        {FileTypes::ImagePng(), FileTypes::ImageJpeg(), FileTypes::ImageGif()}, file.fileName());
}

QString pictureFilter() {
    return FileTypes::nameFilter(
        {FileTypes::ImagePng(), FileTypes::ImageJpeg(), FileTypes::ImageGif()},
        QStringLiteral("Images"));
}

// The remove zone and the smaller zone where the pointer becomes a hand.
bool inRemoveZone(QPoint at) { return at.x() < 22 && at.y() < 22; }
// Covers 6 to 21 both ways: a click at (3, 3) counts for removal, though the pointer is still an
// arrow there.
bool inHandZone(QPoint at) { return at.x() > 5 && at.x() < 22 && at.y() > 5 && at.y() < 22; }

}  // namespace

ZuImageWell::ZuImageWell(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

// An empty setting means nothing was stored yet, so the example is used; "none" means the picture
// was removed, and keeps the example from coming back. Each branch goes through assign, so opening
// also writes the setting.
void ZuImageWell::open() {
    catchAll("ZuImageWell.Open", [this] {
        const QString stored = encodedecode::resRead(preferencesKey);
        if (stored.isEmpty()) {
            if (exampleFile.filePath().isEmpty())
                clearImageFile();
            else
                setImageFile(exampleFile);
        } else if (stored == "none") {
            clearImageFile();
        } else {
            setImageFile(encodedecode::ZuGetFolderItem(stored));
        }
    });
}

void ZuImageWell::setImageFile(const QFileInfo& file) { assign(file, true); }
void ZuImageWell::clearImageFile() { assign(QFileInfo(), false); }

// The setting is written at once in its normal form: the file's colon path, or "none".
void ZuImageWell::assign(const QFileInfo& file, bool present) {
    catchAll("ZuImageWell.imageFile.Set", [&] {
        myImageFile_ = file;
        hasFile_ = present;
        // Cleared first, so a missing or unreadable file leaves a null image, which paintEvent
        // skips, and not the previous picture.
        myImage_ = QImage();
        if (present && file.exists()) {
            encodedecode::resWrite(encodedecode::ClassicPath(file), preferencesKey, QFileInfo(),
                                   true);
            myImage_ = QImage(file.absoluteFilePath());
        } else {
            encodedecode::resWrite(QStringLiteral("none"), preferencesKey, QFileInfo(), true);
        }
        update();
    });
}

// Closing the question counts as Cancel, so the picture stays.
bool ZuImageWell::askRemove() {
    return QMessageBox::question(this, QString(),
                                 QStringLiteral("Are you sure you want to remove this image?"),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

QString ZuImageWell::chooseFile() {
    QFileDialog dialog(this, QStringLiteral("Select an Image"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(pictureFilter());
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
    dialog.setLabelText(QFileDialog::FileName,
                        QStringLiteral("Select an Image File (png, jpg, or gif)."));
    dialog.setWindowModality(Qt::WindowModal);
    // exec waits until the dialog closes; cancelling gives an empty path, on which the caller
    // changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void ZuImageWell::mousePressEvent(QMouseEvent* event) {
    catchAll("ZuImageWell.MouseDown", [&] {
        setFocus(Qt::MouseFocusReason);
        // Without a file the corner has nothing to remove, and a click there opens the file dialog
        // as it does elsewhere.
        if (inRemoveZone(event->position().toPoint()) && hasFile_) {
            if (askRemove()) clearImageFile();
            // Leaves only the lambda, so the event is still accepted below. A refused removal does
            // not go on to the file dialog.
            return;
        }
        const QString picked = chooseFile();
        if (!picked.isEmpty()) setImageFile(QFileInfo(picked));
    });
    event->accept();
}

void ZuImageWell::mouseMoveEvent(QMouseEvent* event) {
    setCursor(inHandZone(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ZuImageWell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // The keys remove the picture without the question that a click on the cross asks.
        clearImageFile();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt delivers a drop only after the drag was accepted, so a first item that is not a local picture
// file is turned away here. Further items are not looked at.
void ZuImageWell::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile() &&
        isPictureFile(QFileInfo(urls.front().toLocalFile())))
        event->acceptProposedAction();
}

// The drop and paint handlers have no failure handling of their own: a failure is reported
// as an unhandled one.
void ZuImageWell::dropEvent(QDropEvent* event) {
    catchAll("App.UnhandledException", [&] {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty() || !urls.front().isLocalFile()) return;
        const QFileInfo file(urls.front().toLocalFile());
        if (!isPictureFile(file)) return;
        setImageFile(file);
        event->acceptProposedAction();
    });
}

// The picture is drawn at twice the size, clipped to a rounded frame 5 pixels in, and
// scaled into the control, for sharp edges on dense screens.
void ZuImageWell::paintEvent(QPaintEvent*) {
    catchAll("App.UnhandledException", [this] {
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        if (!myImage_.isNull() && width() > 0 && height() > 0) {
            // For a control of 100 by 80 this is 200 by 160, with a frame of 190 by 150; scaled
            // down, the margin is 2.5 on each side.
            QImage twice(2 * width(), 2 * height(), QImage::Format_ARGB32_Premultiplied);
            twice.fill(Qt::transparent);
            {
                // The inner block ends this painter before the image is drawn into the control.
                QPainter p(&twice);
                p.setRenderHint(QPainter::Antialiasing);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                const QRectF frame(5, 5, twice.width() - 10, twice.height() - 10);
                QPainterPath clip;
                clip.addRoundedRect(frame, 2.5, 2.5);
                p.setClipPath(clip);
                // The picture is stretched to fill the frame, whatever its own proportions.
                p.drawImage(frame, myImage_);
            }
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            g.drawImage(QRect(0, 0, width(), height()), twice);
        }
        // Drawn last, so that the cross lies over the picture.
        DropOrClickText(g, hasFile_);
    });
}

void ZuImageWell::DropOrClickText(QPainter& g, bool hasImage) const {
    if (hasImage) {
        g.setPen(Qt::NoPen);
        // QColor made from a QRgb ignores the alpha bits, so these six-digit colours are opaque.
        g.setBrush(QColor(QRgb(0x441111)));
        g.drawEllipse(QRectF(8, 8, 14, 14));
        g.setBrush(QColor(QRgb(0xFF3333)));
        // One pixel smaller all round, which leaves the dark disc showing as a rim. Both are
        // centred on (15, 15), inside the remove zone.
        g.drawEllipse(QRectF(9, 9, 12, 12));
        g.setPen(QPen(QColor(QRgb(0x441111)), 1));
        // The strokes of the cross run from 12 to 17 both ways.
        const double c = 15 - 0.5;
        g.drawLine(QPointF(c - 2.5, c - 2.5), QPointF(c + 2.5, c + 2.5));
        g.drawLine(QPointF(c + 2.5, c - 2.5), QPointF(c - 2.5, c + 2.5));
        return;
    }
    QFont font = this->font();
    font.setPixelSize(11);
    font.setBold(true);
    g.setFont(font);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Drop or Click");
    const int w = metrics.horizontalAdvance(text), h = metrics.height();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(QRgb(0x333333)));
    // With a text height of 14 the box runs from 7 above the middle to 14 below it.
    g.drawRoundedRect(
        QRectF(width() / 2.0 - w / 2.0 - 5, height() / 2.0 - h / 2.0, w + 10, 1.5 * h), 10, 10);
    g.setPen(QColor(QRgb(0xFFFFFF)));
    // The point given is the baseline, half a text height below the middle, which leaves room in
    // the box for descenders.
    g.drawText(QPointF(width() / 2.0 - w / 2.0, height() / 2.0 + h / 2.0), text);
}
