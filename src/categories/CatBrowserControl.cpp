#include "categories/CatBrowserControl.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "categories/CatBrowserHost.h"
#include "categories/CategoryTicks.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"

namespace {

CatBrowserHost& host() { return Seam<CatBrowserHost>::get(); }

// A footer toggle in the dark panel's drawn form: pressed with light grey text while on,
// raised with black text while off, so the operator sees which kinds of media are listed.
ZuPushButton* toggle(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new ZuPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setBold(true);
    button->setTextSize(11);
    button->setToggles(true);
    button->V1Override = true;
    button->darkMode = true;
    button->setDefault(false);
    button->setTextColor(0x000000);
    button->setTextColorOn(0xCACACA);
    button->CaptionPositionY = 0;
    button->setFocusPolicy(Qt::NoFocus);
    // 47 points wide, wider where this system's font needs room for the whole caption.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(11);
    font.setBold(true);
    button->setFixedSize(std::max(47, QFontMetrics(font).horizontalAdvance(caption) + 16), 22);
    button->setValue(true);
    return button;
}

}  // namespace

CatBrowserControl::CatBrowserControl(QWidget* parent)
    : QWidget(parent),
      list_(new QListWidget(this)),
      multigroup_(new QWidget(this)),
      multiOr_(new QRadioButton(multigroup_)),
      multiAnd_(new QRadioButton(multigroup_)),
      audio_(toggle(TR::TRAudio(), "includeAudio", this)),
      video_(toggle(TR::TRVideo(), "includeVideo", this)),
      close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("CatBrowser"));
    setFocusPolicy(Qt::NoFocus);
    auto* title = new QLabel(TR::TRCategories(), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    close_->setText(QStringLiteral("×"));
    close_->setAutoRaise(true);
    close_->setToolTip(QStringLiteral("Close"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);
    multiOr_->setToolTip(
        QStringLiteral("Matching tracks can have any of the selected categories assigned."));
    multiAnd_->setToolTip(
        QStringLiteral("Matching tracks must have all selected categories assigned."));
    multiAnd_->setChecked(true);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(6, 0, 2, 0);
    header->addWidget(title, 1);
    header->addWidget(close_);
    auto* match = new QHBoxLayout(multigroup_);
    match->setContentsMargins(2, 0, 2, 0);
    auto* matchLabel = new QLabel(TR::TRMatch_colon(), multigroup_);
    matchLabel->setFont(bold);
    match->addWidget(matchLabel);
    match->addWidget(multiOr_);
    match->addWidget(new QLabel(TR::TRAny(), multigroup_));
    match->addWidget(multiAnd_);
    match->addWidget(new QLabel(TR::TRAll(), multigroup_));
    match->addStretch();
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(4, 1, 4, 1);
    footer->setSpacing(1);
    footer->addWidget(audio_);
    footer->addWidget(video_);
    footer->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(list_, 1);
    layout->addWidget(multigroup_);
    layout->addLayout(footer);
    multigroup_->setEnabled(false);
    multigroup_->hide();

    connect(close_, &QToolButton::clicked, this,
            [this] { catchAll("CatBrowserControl.HideMe", [this] { HideMe(); }); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        catchAll("CatBrowserControl.catList.DoubleClick", [this] {
            catbrowser::Ticks ticks(static_cast<std::size_t>(list_->count()), false);
            if (list_->currentRow() >= 0)
                ticks[static_cast<std::size_t>(list_->currentRow())] = true;
            showTicks(ticks);
            catList_update();
            HideMe();
        });
    });
    connect(multiAnd_, &QRadioButton::clicked, this, [this] {
        catchAll("CatBrowserControl.multiAnd.Action", [this] {
            host().setMatchAll(multiAnd_->isChecked());
            catList_update();
        });
    });
    connect(multiOr_, &QRadioButton::clicked, this, [this] {
        catchAll("CatBrowserControl.multiOr.Action", [this] {
            host().setMatchAll(!multiOr_->isChecked());
            catList_update();
        });
    });
    connect(audio_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("CatBrowserControl.includeAudio.MouseUp",
                 [this] { mediaToggled(audio_, video_); });
    });
    connect(video_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("CatBrowserControl.includeVideo.MouseUp",
                 [this] { mediaToggled(video_, audio_); });
    });
    installDropTarget();
    buildCatList();
}

QStringList CatBrowserControl::rowTexts() const {
    QStringList rows;
    for (int r = 0; r < list_->count(); ++r) rows << list_->item(r)->text();
    return rows;
}

catbrowser::Ticks CatBrowserControl::ticks() const {
    catbrowser::Ticks ticks;
    for (int r = 0; r < list_->count(); ++r)
        ticks.push_back(list_->item(r)->data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return ticks;
}

void CatBrowserControl::showTicks(const catbrowser::Ticks& ticks) {
    for (int r = 0; r < list_->count() && r < static_cast<int>(ticks.size()); ++r)
        list_->item(r)->setData(Qt::CheckStateRole, ticks[r] ? Qt::Checked : Qt::Unchecked);
}

void CatBrowserControl::settleMatchStrip(bool resize) {
    const bool several = catbrowser::tickedCount(ticks()) >= 2;
    multigroup_->setEnabled(several);
    if (resize) multigroup_->setVisible(several);
}

void CatBrowserControl::buildCatList() {
    catchAll("CatBrowserControl.buildCatList", [this] {
        const int scroll = list_->verticalScrollBar()->value();
        list_->clear();
        QStringList rows{TR::TRAllCategories(), TR::TRUncategorized()};
        if (zuDbMod::hasZuData()) {
            zuDb& db = zuDbMod::zuData();
            db.sortCatList();
            for (std::int64_t n = 2; n <= db.catListCount(); ++n) rows << db.catList(n);
        }
        for (const QString& text : rows) {
            auto* item = new QListWidgetItem(text, list_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (zuDbMod::hasZuData() && zuDbMod::zuData().useCategoryColors() &&
                list_->count() > 2) {
                // A colour of 0 is none: the row keeps the list's own colours.
                const auto colour = zuDbMod::zuData().catListColor(-1, text);
                if (colour != 0) item->setForeground(QColor::fromRgb(colour));
            }
        }
        const catbrowser::Ticks restored = catbrowser::restore(rows, catpopsel);
        showTicks(restored);
        for (int r = 0; r < static_cast<int>(restored.size()); ++r)
            if (restored[r]) {
                list_->scrollToItem(list_->item(r));
                break;
            }
        if (restored[0]) list_->verticalScrollBar()->setValue(scroll);
        settleMatchStrip(true);
        multiOr_->setChecked(!host().matchAll());
        multiAnd_->setChecked(host().matchAll());
    });
}

void CatBrowserControl::catList_update() {
    catchAll("CatBrowserControl.catList_update", [this] {
        const catbrowser::Ticks current = ticks();
        catpopsel = catbrowser::catpopsel(rowTexts(), current);
        host().setCatnum(catbrowser::catnum(current));
        host().showChoice();
    });
}

void CatBrowserControl::HideMe() { host().closeBrowser(); }

void CatBrowserControl::clickRow(int row, int x, bool command, bool control) {
    catbrowser::Ticks current = ticks();
    catbrowser::click(current, row, x, command, control);
    showTicks(current);
    settleMatchStrip(true);
    catList_update();
}

// At least one of the two stays on.
void CatBrowserControl::mediaToggled(ZuPushButton* changed, ZuPushButton* other) {
    if (!changed->Value() && !other->Value()) other->setValue(true);
    catList_update();
}

bool CatBrowserControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && dragEvent(event)) return true;
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = list_->indexAt(mouse->position().toPoint());
        if (!index.isValid()) return false;
        const int x = mouse->position().toPoint().x() - list_->visualRect(index).left();
        const Qt::KeyboardModifiers keys = mouse->modifiers();
        catchAll("CatBrowserControl.catList.CellClick", [&] {
            clickRow(index.row(), x, keys & Qt::ControlModifier, keys & Qt::MetaModifier);
        });
        // A click on the box leaves the selection as it was.
        return x <= catbrowser::kBoxZone;
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        bool consumed = false;
        catchAll("CatBrowserControl.catList.KeyDown",
                 [&] { consumed = listKey(static_cast<QKeyEvent*>(event)); });
        return consumed;
    }
    return QWidget::eventFilter(watched, event);
}

bool CatBrowserControl::listKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Enter && (event->modifiers() & Qt::KeypadModifier)) {
        HideMe();
        return true;
    }
    const int row = list_->currentRow();
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && row >= 0) {
        catbrowser::Ticks current = ticks();
        catbrowser::spaceOrReturn(current, row, event->modifiers() & Qt::MetaModifier);
        showTicks(current);
        settleMatchStrip(false);
        catList_update();
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty() || text[0].unicode() <= 32) return false;
    // Type-ahead: the first category at or after what was typed within a second.
    const std::int64_t now = platform::ticks();
    if (jumpmatchClear_ < now) jumpmatch_.clear();
    jumpmatchClear_ = now + 60;
    jumpmatch_ += text;
    list_->setCurrentRow(-1);
    const int found = categories::firstAtOrAfter(rowTexts(), 2, jumpmatch_);
    if (found < 0) return false;
    list_->setCurrentRow(found);
    return true;
}

void CatBrowserControl::keyPressEvent(QKeyEvent* event) {
    const bool closing =
        event->key() == Qt::Key_Escape ||
        (event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier));
    if (closing) {
        catchAll("CatBrowserControl.KeyDown", [this] { HideMe(); });
        return;
    }
    QWidget::keyPressEvent(event);
}
