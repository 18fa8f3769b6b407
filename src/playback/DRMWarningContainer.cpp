/*
 * Builds a fixed-size pane of one message and up to three buttons, and lays it out by hand
 * whenever its size changes. Each button does its own work first, opening the page or storing the
 * setting, and then ends in CloseMe, which runs the callback set by the pane's owner.
 */
#include "playback/DRMWarningContainer.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_desktop.h"
#include "core/encodedecode_settings.h"
#include "playback/ProductSite.h"

namespace {
// An empty function stands for the default browser, so passing null to the setter restores it.
std::function<void(const QUrl&)>& urlOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}
constexpr int kWidth = 308;
constexpr int kHeight = 136;
}  // namespace

void DRMWarningContainer::setUrlOpenerForTesting(std::function<void(const QUrl&)> opener) {
    urlOpener() = std::move(opener);
}

DRMWarningContainer::DRMWarningContainer(QWidget* parent)
    : QWidget(parent),
      Label1(new QLabel(this)),
      dontshow(new QPushButton(QStringLiteral("Don’t Show"), this)),
      Learn(new QPushButton(TR::TRLearnMore_(), this)),
      OKButt(new QPushButton(TR::TROK(), this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kWidth, kHeight);
    // The message is shown as it is, never read as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont small = Label1->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label1->setFont(small);
    Label1->setStyleSheet(QStringLiteral("color: rgb(202, 202, 202);"));
    // A child hidden explicitly stays hidden when its parent is shown; this button appears only
    // once someone shows it.
    dontshow->hide();
    for (QPushButton* b : {Learn, OKButt, dontshow}) {
        // Inside a dialog, an auto-default button could be pressed by Return while the focus is
        // elsewhere.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Qt holds back the resize event of a widget that is not yet shown, so the first layout is
    // made here.
    place();
    setTabOrder(Learn, OKButt);
    setTabOrder(OKButt, dontshow);
    connect(Learn, &QPushButton::clicked, this,
            [this] { catchAll("DRMWarningContainer.Learn.Action", [this] { Learn_Action(); }); });
    connect(OKButt, &QPushButton::clicked, this,
            [this] { catchAll("DRMWarningContainer.OKButt.Action", [this] { OKButt_Action(); }); });
    connect(dontshow, &QPushButton::clicked, this, [this] {
        catchAll("DRMWarningContainer.dontshow.Action", [this] { dontshow_Action(); });
    });
}

void DRMWarningContainer::resizeEvent(QResizeEvent*) { place(); }

void DRMWarningContainer::place() {
    // The message grows with the pane; Don't Show keeps to the left edge, the other two to the
    // right, all three to the bottom.
    const int w = width(), h = height();
    // At 308 x 136 the message gets 268 x 70 and ends at y 84, 12 above the buttons at 96. Learn
    // then spans x 128 to 227 and OK 239 to 288, which leaves the margin of 20 at the right.
    Label1->setGeometry(20, 14, w - 40, h - 66);
    dontshow->setGeometry(20, h - 40, 90, 20);
    Learn->setGeometry(w - 180, h - 40, 99, 20);
    OKButt->setGeometry(w - 69, h - 40, 49, 20);
}

void DRMWarningContainer::Learn_Action() {
    const QUrl page = productsite::page(QStringLiteral("/faq-drm"));
    if (urlOpener())
        urlOpener()(page);
    else
        encodedecode::openAddress(page);
    CloseMe();
}

void DRMWarningContainer::OKButt_Action() { CloseMe(); }

void DRMWarningContainer::dontshow_Action() {
    encodedecode::resWrite(QStringLiteral("true"), SettingsIds::DrmWarningOff, QFileInfo(), true);
    CloseMe();
}

void DRMWarningContainer::CloseMe() {
    // Without a callback the button's work is still done and the pane stays open. The actions call
    // this last and touch nothing of the pane afterwards.
    if (closeMe) closeMe();
}
