/*
 * Keeps one format number, 0 to 2, in step in three places: the stored setting, `nameFormatMode`
 * and the tag reader. `restoreFromSettings` makes the window and brings all three to the stored
 * choice; afterwards `nameFormat_Action` updates them whenever a button turns on. `makeName` and
 * `formatLabel` read none of this state and take the mode from their caller.
 */
#include "tools/useFilenameFormat.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <memory>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_time.h"
#include "library/tags/ReadTagsMod.h"

namespace {

std::unique_ptr<useFilenameFormat>& shared() {
    static std::unique_ptr<useFilenameFormat> window;
    return window;
}

QString readFormat() { return encodedecode::resRead(SettingsIds::TitleFileNameFormat); }

void storeFormat(const QString& value) {
    encodedecode::resWrite(value, SettingsIds::TitleFileNameFormat, QFileInfo(), true);
}

}  // namespace

useFilenameFormat& useFilenameFormat::instance() {
    std::unique_ptr<useFilenameFormat>& window = shared();
    // `qAddPostRoutine` takes a plain function pointer, so the lambda captures nothing and reaches
    // the window through `shared()`.
    if (!window) {
        window.reset(new useFilenameFormat());
        // Its widgets go while the application still stands, not among the statics after it.
        qAddPostRoutine([] { shared().reset(); });
    }
    return *window;
}

bool useFilenameFormat::exists() { return shared() != nullptr; }

useFilenameFormat::useFilenameFormat()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("useFilenameFormat"));
    setWindowTitle(QStringLiteral("Filename Format"));
    setFixedSize(281, 183);
    label_ = new QLabel(TR::TRWhenRenamingFiles_useFormat_col(), this);
    label_->setObjectName(QStringLiteral("StaticText1"));
    label_->setGeometry(20, 14, 241, 20);
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    // The order matters: a caption's index is also the number stored and the mode `makeName`
    // tests, so reordering would change what stored settings select.
    const QString captions[3] = {TR::TRTitleOnly(), TR::TRTitle_Artist(), TR::TRArtist_Title()};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QRadioButton(captions[i], this);
        buttons_[i]->setObjectName(QStringLiteral("nameFormat"));
        buttons_[i]->setGeometry(52, 49 + 25 * i, 200, 20);
        group->addButton(buttons_[i], i);
    }
    buttons_[1]->setChecked(true);
    ok_ = new QPushButton(TR::TROK(), this);
    ok_->setObjectName(QStringLiteral("PushButton1"));
    ok_->setGeometry(181, 143, 80, 20);
    ok_->setDefault(true);
    // The handlers come after the initial state, so building the window stores nothing.
    for (int i = 0; i < 3; ++i) {
        connect(buttons_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            catchAll("useFilenameFormat.nameFormat_Action", [&] { nameFormat_Action(i, on); });
        });
    }
    connect(ok_, &QPushButton::clicked, this,
            [this] { catchAll("useFilenameFormat.PushButton1_Action", [&] { hide(); }); });
    hide();
}

QRadioButton* useFilenameFormat::nameFormat(std::int64_t index) const {
    return index >= 0 && index < 3 ? buttons_[index] : nullptr;
}

void useFilenameFormat::nameFormat_Action(int index, bool on) {
    // A new choice toggles two buttons, the old one off and the new one on; only the latter may
    // store its index.
    if (!on) return;
    storeFormat(QString::number(index));
    nameFormatMode = index;
    ReadTagsMod::setNameFormatMode(index);
}

void useFilenameFormat::dialog(QWidget* parent) {
    // For a parent at (100, 100) sized 801 by 601, the centres (500, 400) and (140, 91) put the
    // window at (360, 309).
    if (parent) move(parent->geometry().center() - rect().center());
    exec();
}

void useFilenameFormat::restoreFromSettings() {
    if (readFormat().isEmpty()) storeFormat(QStringLiteral("0"));
    useFilenameFormat& window = instance();
    // The number the stored text begins with ("2" and "2.0" both name the third button).
    const double stored = encodedecode::leadingNumber(readFormat());
    // A value that names no button is taken as the first-run choice.
    std::int64_t index = std::isfinite(stored) ? static_cast<std::int64_t>(std::trunc(stored)) : 0;
    // A stored "7" becomes 0, which also keeps `nameFormat` from returning null below.
    if (index < 0 || index > 2) index = 0;
    // Turning on a button that was off runs `nameFormat_Action`. For a stored "1" in a new window
    // the second button is already on, no signal comes, and only the assignments below set the
    // mode.
    window.nameFormat(index)->setChecked(true);
    // Set here as well: the window must never show one choice while another is in force.
    window.nameFormatMode = index;
    ReadTagsMod::setNameFormatMode(static_cast<int>(index));
    window.hide();
}

namespace filenameformat {

// The joined form can reach 243 characters: 120, the separator's three, and 120.
QString makeName(const QString& title, const QString& artist, std::int64_t mode) {
    if (artist.isEmpty() || mode == 0) return title.left(240);
    if (mode == 2) return artist.left(120) + QStringLiteral(" - ") + title.left(120);
    return title.left(120) + QStringLiteral(" - ") + artist.left(120);
}

// Tests the mode as `makeName` does, so 7 also reads as Title - Artist.
QString formatLabel(std::int64_t mode) {
    const char* name = mode == 0 ? "Title only" : mode == 2 ? "Artist - Title" : "Title - Artist";
    return QStringLiteral("Use format: ") + QLatin1String(name);
}

}  // namespace filenameformat
