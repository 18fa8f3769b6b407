#include "events/editor/InsertTrackDialog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_text.h"
#include "events/editor/EditorWindowLook.h"
#include "events/editor/MusicAppDropRecord.h"
#include "library/events/EventRowTexts.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/ImportProgress.h"

namespace {

// The drag types whose data is a record number, in the order they are read: with several
// present, the last decides; a music application's tracks, then a path, decide over them.
const char* const kRecordTypes[] = {"song", "play", "plst", "avpl"};

// The name of a dropped file as the operator reads it: its escapes decoded, as UTF-8 where
// the bytes are UTF-8 and as Mac Roman otherwise.
QString droppedName(const QUrl& url) {
    const QByteArray written =
        url.isLocalFile() ? url.path(QUrl::FullyEncoded).toUtf8() : url.toEncoded();
    return encodedecode::filename(
        encodedecode::ZuGuessUTF8orMacRoman(QByteArray::fromPercentEncoding(written)));
}

}  // namespace

// The drop area: takes our track types and file-manager paths, hands them to the dialog.
class TrackDropWell final : public QFrame {
  public:
    TrackDropWell(InsertTrackDialog& dialog, QWidget* parent) : QFrame(parent), dialog_(dialog) {
        setAcceptDrops(true);
        setFrameShape(QFrame::StyledPanel);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (accepts(*event->mimeData())) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        catchAll("App.UnhandledException",
                 [&] { dialog_.ImageWell1_DropObject(*event->mimeData()); });
        event->acceptProposedAction();
    }

  private:
    static bool accepts(const QMimeData& data) {
        for (const char* type : kRecordTypes)
            if (ZuListDrag::carries(data, QLatin1String(type))) return true;
        return ZuListDrag::carries(data, QStringLiteral("itun")) || data.hasUrls();
    }
    InsertTrackDialog& dialog_;
};

InsertTrackDialog::InsertTrackDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(TR::TRInsertTrack());
    // Floats above the program's windows and blocks none of them: the drag comes from there.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setFixedSize(301, 156);
    setModal(false);
    eventeditor::lightGreyUnlessDark(*this);
    StaticText1_ = eventeditor::label(*this, TR::TRDragATrackFromLibraryOrPlaylistHere_col(),
                                      QRect(0, 14, 301, 20));
    StaticText1_->setAlignment(Qt::AlignCenter);
    OK_ = eventeditor::button(*this, TR::TRContinue(), QRect(201, 115, 80, 20));
    OK_->setEnabled(false);
    Cancel_ = eventeditor::button(*this, TR::TRCancel(), QRect(109, 115, 80, 20));
    eventeditor::cancelOnControlPeriod(*this, *Cancel_);
    ImageWell1_ = new TrackDropWell(*this, this);
    ImageWell1_->setGeometry(20, 39, 261, 64);
    const auto line = [this](const char* text, int top) {
        QLabel* label = eventeditor::label(*ImageWell1_, QString::fromLatin1(text),
                                           QRect(35, top, 230, 16).translated(-20, -39));
        eventeditor::smallFont(*label);
        return label;
    };
    trackTitle_ = line("Title", 46);
    trackArtist_ = line("Artist", 63);
    trackAlbum_ = line("Album", 80);
    eventeditor::keyboardOrder({Cancel_, OK_});
    connect(OK_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { OK_Action(); }); });
    connect(Cancel_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { Cancel_Action(); }); });
}

void InsertTrackDialog::reset(const QString& title) {
    setWindowTitle(title.isEmpty() ? QStringLiteral("Insert Track") : title);
    OK_->setEnabled(false);
    trackRec_ = -1;
    trackTitle_->clear();
    trackArtist_->clear();
    trackAlbum_->clear();
}

std::int64_t InsertTrackDialog::dialog(const QString& title) {
    reset(title);
    // A local loop keeps the caller waiting while the window leaves the others usable.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    loop.exec();
    // Escape, a close from the window manager and Cancel all choose nothing.
    if (result() != QDialog::Accepted) trackRec_ = -1;
    return trackRec_;
}

void InsertTrackDialog::ImageWell1_DropObject(const QMimeData& data) {
    const std::int64_t record = resolvedRecord(data);
    if (record >= 1) choose(record);
    // Keys reach the window after a drag from elsewhere; Return continues.
    activateWindow();
    OK_->setDefault(true);
}

std::int64_t InsertTrackDialog::resolvedRecord(const QMimeData& data) {
    const std::int64_t count = zuDbMod::hasZuData() ? zuDbMod::zuData().recordCount() : 0;
    std::int64_t candidate = 0;
    for (const char* type : kRecordTypes) {
        const QString mime = ZuListDrag::mimeType(QLatin1String(type));
        if (!data.hasFormat(mime)) continue;
        const auto number = static_cast<std::int64_t>(
            events::rowtext::leadingNumber(QString::fromUtf8(data.data(mime))));
        // Any program may offer these types: a number outside the library names no track.
        candidate = number >= 1 && number <= count ? number : 0;
    }
    const QString itun = QStringLiteral("itun");
    if (ZuListDrag::carries(data, itun) && zuDbMod::hasZuData())
        candidate = eventeditor::musicAppDropRecord(data.data(ZuListDrag::mimeType(itun)));
    const QList<QUrl> urls = data.urls();
    if (!urls.isEmpty()) candidate = resolvedPath(urls.first());
    return candidate;
}

std::int64_t InsertTrackDialog::resolvedPath(const QUrl& url) {
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    std::int64_t record = -1;
    if (!path.isEmpty() && zuDbMod::hasZuData())
        record = zuDbMod::zuData().resolvePlaylistRecord({}, path, {}, true, true, false);
    // The resolver shows the import progress while it imports the file.
    Seam<ImportProgress>::get().hideme();
    if (record < 1) {
        Seam<encodedecode::AlertService>::get().dialog(
            TR::TRCouldNotFindTheFile() + QStringLiteral(" \u201C") + droppedName(url) +
            QStringLiteral("\u201D."));
    }
    return record;
}

void InsertTrackDialog::choose(std::int64_t record) {
    zuDbData& data = zuDbMod::zuData();
    trackRec_ = record;
    trackTitle_->setText(data.title(record, 0));
    trackArtist_->setText(data.artistFull(record, 0));
    trackAlbum_->setText(data.album(record, 0));
    OK_->setEnabled(true);
}

void InsertTrackDialog::OK_Action() { done(QDialog::Accepted); }

void InsertTrackDialog::Cancel_Action() {
    trackRec_ = -1;
    done(QDialog::Rejected);
}

void InsertTrackDialog::keyPressEvent(QKeyEvent* event) {
    catchAll("App.UnhandledException", [&] {
        if (event->key() == Qt::Key_Escape) {
            Cancel_->click();
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (OK_->isEnabled()) OK_->click();
        } else {
            event->ignore();
        }
    });
}
