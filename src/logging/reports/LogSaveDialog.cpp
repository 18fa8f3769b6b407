/*
 * Runs the modal dialog in which the operator picks a report format, its options and the order of
 * its fields, and hands the choice on as ReportOptions. The constructor builds the controls, then
 * connects them, and ShowDialog blocks until Continue or Cancel has set canceled. Choosing a
 * format resets the field list and then sets the boxes and rows from a preset or from the stored
 * custom layout. While the dialog runs, a timer reads the controls twice a second and stores them
 * as the custom layout when the last format is the chosen one. The category filter text is a
 * setting of its own, stored when its field loses the focus.
 */
#include "logging/reports/LogSaveDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/SmallSystemFont.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "library/seams/CategoryEditorUi.h"
#include "logging/reports/ReportFieldList.h"
#include "logging/reports/ReportPresets.h"

namespace reports {

namespace {

constexpr int kWidth = 447;

// The questions go in one to a line after the explanation; the caller puts its own heading
// sentence in front.
QString questionsExplanation(const QStringList& questions) {
    return QStringLiteral(
               "This info is required to be filled in per the format’s specifications. Replace "
               "the questions with the relevant answers by double-clicking in the list. (e.g. "
               "Change \"Channel-Program Name?\" to your call letters.)\n\nThe missing questions "
               "are:\n\n") +
           questions.join(u'\n');
}

}  // namespace

// The order of the calls matters: filling the format box selects its first item, which must not
// reach presets_Change before the field list exists, so the signals are connected after everything
// is built. The list gets its default rows last.
LogSaveDialog::LogSaveDialog(QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("LogSaveDialog"));
    setFixedWidth(kWidth);
    // The width is fixed, so the dialog can change size in height alone, from 562 down to 523 at
    // the least.
    setMinimumHeight(523);
    resize(kWidth, 562);
    buildControls();
    connectControls();
    columsToUse_->ResetColumnsToUse();
}

LogSaveDialog::~LogSaveDialog() = default;

// The box is a child of the dialog, which deletes it. The object name is what findChild looks it
// up by, and it must be Latin-1 text.
QCheckBox* LogSaveDialog::checkBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

void LogSaveDialog::buildControls() {
    auto* label1 = new QLabel(QStringLiteral("Select output format:"), this);
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    presets_ = new QComboBox(this);
    presets_->setObjectName(QStringLiteral("presets"));
    // Positions in this list carry meaning: presets_Change takes 0 as the plain format, 1 to 4 as
    // royalty presets and the last as the custom layout. A name added or moved in presetNames
    // shifts these.
    presets_->addItems(presetNames());
    useASCII_ = checkBox("useASCII", QStringLiteral("Use ASCII Encoding Instead of UTF-8"));
    useCRLF_ = checkBox("useCRLF", QStringLiteral("Use Carriage Return + Line Feeds"));
    useUPPERCASE_ = checkBox("useUPPERCASE", QStringLiteral("Use All UPPERCASE"));
    useDateTimeFormat_ = checkBox("useDateTimeFormat", QStringLiteral("Format Date/Time:"));
    dateTimeFormat_ = new QComboBox(this);
    dateTimeFormat_->setObjectName(QStringLiteral("dateTimeFormat"));
    // The item order must follow the DateTimeFormat enum, since options() casts the index to it
    // and applyOptions casts it back. The stored custom layout holds the same index.
    dateTimeFormat_->addItems({QStringLiteral("SQL (YYYY-MM-DD HH:MM:SS)"),
                               QStringLiteral("YYYYMMDD HH:MM:SS"),
                               QStringLiteral("MM/DD/YYYY HH:MM:SS")});
    // Starts disabled to match its clear check box: toggled fires on a change only, so nothing
    // would set this state at the start. The field list and its Default button below are disabled
    // for the same reason.
    dateTimeFormat_->setEnabled(false);
    useRelativeStartTimes_ =
        checkBox("useRelativeStartTimes", QStringLiteral("Use Relative Start Times"));
    useHHMMSS_ = checkBox("useHHMMSS", QStringLiteral("Use HH:MM:SS Lengths (durations)"));
    aggregateTracks_ =
        checkBox("aggregateTracks", QStringLiteral("Aggregate Tracks (summarize play counts)"));
    filterEvents_ =
        checkBox("filterEvents", QStringLiteral("Filter Events (Opened Playlist, etc.)"));
    filterCategories_ = checkBox("filterCategories", QStringLiteral("Filter Categories:"));
    // The categories remembered from an earlier report are shown without ticking the filter box;
    // an edit by the operator or a choice in the chooser does that.
    catFilter_ = new QLineEdit(encodedecode::resRead(SettingsIds::LogReportCategoryFilter), this);
    catFilter_->setObjectName(QStringLiteral("catFilter"));
    catFilter_->installEventFilter(this);
    catSet_ = new ZuPushButton(TR::TRSet(), this);
    catSet_->setObjectName(QStringLiteral("catSet"));
    filterColumns_ = checkBox(
        "filterColumns", QStringLiteral("Filter Fields and Order with optional fixed widths:"));
    columsToUse_ = new ReportFieldList(this);
    columsToUse_->setEnabled(false);
    columnsDefaut_ = new ZuPushButton(QStringLiteral("Default"), this);
    columnsDefaut_->setObjectName(QStringLiteral("columnsDefaut"));
    columnsDefaut_->setEnabled(false);
    auto* label2 = new QLabel(QStringLiteral("(drag to order)"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignCenter);
    for (QWidget* small :
         std::initializer_list<QWidget*>{catFilter_, catSet_, columnsDefaut_, label2})
        small->setFont(systemfonts::small());
    cancelButt_ = new ZuPushButton(TR::TRCancel(), this);
    cancelButt_->setObjectName(QStringLiteral("CancelButt"));
    continueButt_ = new ZuPushButton(TR::TRContinue(), this);
    continueButt_->setObjectName(QStringLiteral("ContiuneButt"));
    continueButt_->setDefault(true);
    timer1_ = new QTimer(this);
    // Only the interval is set here; ShowDialog starts and stops the timer, so nothing is stored
    // while the dialog is not being run.
    timer1_->setInterval(500);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* format = new QHBoxLayout;
    format->addWidget(label1);
    format->addWidget(presets_, 1);
    layout->addLayout(format);
    auto* options = new QGridLayout;
    options->setContentsMargins(28, 0, 0, 0);
    // The last widget of each grid row advances the counter: three boxes take rows 0 to 2, the
    // date format row 3, four boxes rows 4 to 7, the categories row 8 and the field filter row 9.
    int row = 0;
    for (QCheckBox* box : {useASCII_, useCRLF_, useUPPERCASE_})
        options->addWidget(box, row++, 0, 1, 3);
    options->addWidget(useDateTimeFormat_, row, 0);
    options->addWidget(dateTimeFormat_, row++, 1, 1, 2);
    for (QCheckBox* box : {useRelativeStartTimes_, useHHMMSS_, aggregateTracks_, filterEvents_})
        options->addWidget(box, row++, 0, 1, 3);
    options->addWidget(filterCategories_, row, 0);
    options->addWidget(catFilter_, row, 1);
    options->addWidget(catSet_, row++, 2);
    options->addWidget(filterColumns_, row++, 0, 1, 3);
    layout->addLayout(options);
    auto* list = new QVBoxLayout;
    list->setContentsMargins(58, 0, 59, 0);
    list->addWidget(columsToUse_, 1);
    auto* below = new QHBoxLayout;
    below->addWidget(columnsDefaut_);
    below->addWidget(label2, 1);
    list->addLayout(below);
    // The stretch gives the field list the height the operator adds to the dialog.
    layout->addLayout(list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButt_);
    buttons->addWidget(continueButt_);
    layout->addLayout(buttons);
}

void LogSaveDialog::connectControls() {
    connect(continueButt_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("LogSaveDialog.ContiuneButt.Action", [&] { ContiuneButt_Action(); });
    });
    connect(cancelButt_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("LogSaveDialog.CancelButt.Action", [&] { CancelButt_Action(); }); });
    // Fires for a change made by code as well, so the switch to the custom format in Timer1_Action
    // runs presets_Change too, before setCurrentIndex returns.
    connect(presets_, &QComboBox::currentIndexChanged, this, [this](int index) {
        catchAll("LogSaveDialog.presets.Change", [&] { presets_Change(index); });
    });
    // toggled, unlike clicked, also fires when setChecked changes the box, so a preset or a
    // restored layout enables or disables the list through this same handler.
    connect(filterColumns_, &QCheckBox::toggled, this, [this](bool on) {
        catchAll("LogSaveDialog.filterColumns.Action", [&] {
            columsToUse_->setEnabled(on);
            columnsDefaut_->setEnabled(on);
        });
    });
    connect(useDateTimeFormat_, &QCheckBox::toggled, this, [this](bool on) {
        catchAll("LogSaveDialog.useDateTimeFormat.Action",
                 [&] { dateTimeFormat_->setEnabled(on); });
    });
    connect(columnsDefaut_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("LogSaveDialog.columnsDefaut.Action", [&] { columsToUse_->ResetColumnsToUse(); });
    });
    connect(catSet_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("LogSaveDialog.catSet.Action", [&] { catSet_Action(); }); });
    // Categories typed into the filter are meant to be left out: they tick "Filter Categories:",
    // which left clear would write the report with their plays in it. Emptying the field
    // leaves the box as it stands.
    connect(catFilter_, &QLineEdit::textEdited, this, [this](const QString& text) {
        catchAll("LogSaveDialog.catFilter.TextChange", [&] {
            if (!text.isEmpty()) filterCategories_->setChecked(true);
        });
    });
    connect(timer1_, &QTimer::timeout, this,
            [this] { catchAll("LogSaveDialog.Timer1.Action", [&] { Timer1_Action(); }); });
}

void LogSaveDialog::ShowDialog(QWidget* parent) {
    timer1_->start();
    if (parent) {
        // The flags are passed along because setParent with a parent alone would clear them and
        // turn the dialog into a plain child widget inside its parent.
        setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    // The category chooser hides the dialog, which ends a modal run: it is run again until
    // Continue or Cancel ends it.
    do {
        // Cleared before each run, so that only a chooser opened during that run asks for another.
        // hide() merely ends the loop; exec() returns after catSet_Action has finished, so the
        // chooser's answer is in the field by the time the dialog comes back.
        reshowAfterChooser_ = false;
        exec();
    } while (reshowAfterChooser_);
    timer1_->stop();
}

// Names are matched to rows by position. With three names and five rows the first three rows are
// renamed and the last two stay; names beyond the last row are ignored.
void LogSaveDialog::keepProgramNames(const QStringList& names) {
    QList<LayoutRow> rows = columsToUse_->rows();
    for (qsizetype i = 0; i < names.size() && i < rows.size(); ++i)
        rows[i].name = cleanLayoutText(names[i]);
    columsToUse_->setRows(rows);
}

// A question is a row whose name holds a question mark anywhere. Ticked and unticked rows count
// alike.
QStringList LogSaveDialog::unansweredQuestions() const {
    QStringList questions;
    for (const LayoutRow& row : columsToUse_->rows())
        if (row.name.contains(u'?')) questions.append(row.name);
    return questions;
}

void LogSaveDialog::ContiuneButt_Action() {
    const QStringList questions = unansweredQuestions();
    if (!questions.isEmpty()) {
        const std::int64_t answer = Seam<encodedecode::AlertService>::get().dialog(
            QStringLiteral("There are unanswered questions in the Filter Fields list.\n\n") +
                questionsExplanation(questions),
            0, QStringLiteral("Save Anyway"), QStringLiteral("I’ll fix it!"), false);
        // Any answer but 2 leaves the dialog open with nothing changed.
        if (answer != 2) return;  // the operator answers them in the list first
    }
    // Set before accept(), so that it is already right when the modal run ends.
    canceled = false;
    accept();
}

void LogSaveDialog::CancelButt_Action() {
    canceled = true;
    // Calls the base class directly: the override of reject() below calls this method, and going
    // through it would recurse without end.
    QDialog::reject();
}

// Escape is the Cancel button.
void LogSaveDialog::reject() {
    catchAll("LogSaveDialog.CancelButt.Action", [&] { CancelButt_Action(); });
}

bool LogSaveDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == catFilter_ && event->type() == QEvent::FocusOut)
        catchAll("LogSaveDialog.catFilter.LostFocus", [&] { storeCatFilter(); });
    // The event is passed on after the text is stored, since the field must still see its own loss
    // of focus; returning true would swallow it.
    return QDialog::eventFilter(watched, event);
}

void LogSaveDialog::storeCatFilter() {
    encodedecode::resWrite(catFilter_->text(), SettingsIds::LogReportCategoryFilter, QFileInfo(),
                           true);
}

// The dialog steps aside while the chooser is up. A refused login answers "*cancel" too, so
// the filter is never emptied by it. Categories chosen there tick the filter, as typed ones do.
void LogSaveDialog::catSet_Action() {
    // Read before hide(), after which it would be false at all times. When the dialog is not on
    // screen there is no modal run to repeat.
    reshowAfterChooser_ = isVisible();
    hide();
    const QString chosen =
        Seam<CategoryEditorUi>::get().catdialog(QStringLiteral("Log"), 0, catFilter_->text());
    // Cancelling leaves the text and the box as they were; the dialog still returns, as the flag
    // is already set.
    if (chosen.compare(QLatin1String("*cancel"), Qt::CaseInsensitive) == 0) return;
    catFilter_->setText(chosen);
    // setText does not emit textEdited, so the handler that ticks the box for typed categories
    // does not run and the box is ticked here.
    if (!chosen.isEmpty()) filterCategories_->setChecked(true);
}

bool LogSaveDialog::customSelected() const {
    // The first test matters for an empty list, where the current index is -1 and count() - 1 is
    // -1 as well.
    return presets_->currentIndex() >= 0 && presets_->currentIndex() == presets_->count() - 1;
}

// Each box has its place by named index, and setFlags must use the same one for it, or a stored
// layout would come back with boxes exchanged.
LayoutFlags LogSaveDialog::flags() const {
    LayoutFlags f{};
    f[FlagUseASCII] = useASCII_->isChecked();
    f[FlagUseCRLF] = useCRLF_->isChecked();
    f[FlagUseUPPERCASE] = useUPPERCASE_->isChecked();
    f[FlagUseDateTimeFormat] = useDateTimeFormat_->isChecked();
    f[FlagUseRelativeStartTimes] = useRelativeStartTimes_->isChecked();
    f[FlagUseHHMMSS] = useHHMMSS_->isChecked();
    f[FlagFilterEvents] = filterEvents_->isChecked();
    f[FlagFilterCategories] = filterCategories_->isChecked();
    f[FlagFilterColumns] = filterColumns_->isChecked();
    f[FlagAggregateTracks] = aggregateTracks_->isChecked();
    return f;
}

void LogSaveDialog::setFlags(const LayoutFlags& f) {
    useASCII_->setChecked(f[FlagUseASCII]);
    useCRLF_->setChecked(f[FlagUseCRLF]);
    useUPPERCASE_->setChecked(f[FlagUseUPPERCASE]);
    useDateTimeFormat_->setChecked(f[FlagUseDateTimeFormat]);
    useRelativeStartTimes_->setChecked(f[FlagUseRelativeStartTimes]);
    useHHMMSS_->setChecked(f[FlagUseHHMMSS]);
    filterEvents_->setChecked(f[FlagFilterEvents]);
    filterCategories_->setChecked(f[FlagFilterCategories]);
    filterColumns_->setChecked(f[FlagFilterColumns]);
    aggregateTracks_->setChecked(f[FlagAggregateTracks]);
}

// The category text and the date format are filled in even while their boxes are clear; the
// matching use flags tell whether they were asked for.
ReportOptions LogSaveDialog::options() const {
    ReportOptions o;
    o.preset = presets_->currentText();
    o.fields = columsToUse_->fields();
    o.useASCII = useASCII_->isChecked();
    o.useCRLF = useCRLF_->isChecked();
    o.useUPPERCASE = useUPPERCASE_->isChecked();
    o.filterEvents = filterEvents_->isChecked();
    o.filterCategories = filterCategories_->isChecked();
    o.catFilter = catFilter_->text();
    o.useDateTimeFormat = useDateTimeFormat_->isChecked();
    // Without a selection the index is -1, which becomes 0, the first format.
    o.dateTimeFormat = static_cast<DateTimeFormat>(std::max(0, dateTimeFormat_->currentIndex()));
    o.useRelativeStartTimes = useRelativeStartTimes_->isChecked();
    o.useHHMMSS = useHHMMSS_->isChecked();
    o.aggregateTracks = aggregateTracks_->isChecked();
    return o;
}

// The check boxes in the order a preset sets them, each firing its own handler.
void LogSaveDialog::applyOptions(const ReportOptions& o, bool filterFields) {
    // The text of the category filter is left alone: a preset decides whether the filter is on,
    // not which categories it holds.
    useASCII_->setChecked(o.useASCII);
    useCRLF_->setChecked(o.useCRLF);
    useUPPERCASE_->setChecked(o.useUPPERCASE);
    useDateTimeFormat_->setChecked(o.useDateTimeFormat);
    dateTimeFormat_->setCurrentIndex(static_cast<int>(o.dateTimeFormat));
    useRelativeStartTimes_->setChecked(o.useRelativeStartTimes);
    useHHMMSS_->setChecked(o.useHHMMSS);
    aggregateTracks_->setChecked(o.aggregateTracks);
    filterCategories_->setChecked(o.filterCategories);
    filterEvents_->setChecked(o.filterEvents);
    filterColumns_->setChecked(filterFields);
}

// The list returns to its default rows first, so no format inherits rows from the one before. The
// plain format keeps these rows, as does a custom layout without stored rows. The custom test
// comes before the range 1 to 4, so the last item is never taken for a royalty preset. Index -1
// gets the reset alone.
void LogSaveDialog::presets_Change(int index) {
    columsToUse_->ResetColumnsToUse();
    if (index == 0) {
        applyOptions(presetOptions(presets_->itemText(0)), false);
    } else if (customSelected()) {
        restoreCustomLayout();
    } else if (index >= 1 && index <= 4) {
        applyRoyaltyPreset(presets_->itemText(index));
    }
}

// The preset's rows on top in its order, ticked; the others after them in their default
// order, unticked, with width "0"; "#" then reads 1 to the row count.
void LogSaveDialog::applyRoyaltyPreset(const QString& name) {
    const ReportOptions o = presetOptions(name);
    applyOptions(o, true);
    QList<LayoutRow> rows;
    // The number is worked out before the row is appended: the first row sees a size of 0 and gets
    // "1".
    for (const ReportField& f : o.fields)
        rows.append({QString::number(f.fieldNumber), QString::number(rows.size() + 1), f.ticked,
                     f.name, f.width});
    columsToUse_->sortDefault = false;
    columsToUse_->setRows(rows);
}

void LogSaveDialog::restoreCustomLayout() {
    // The row count passed along is that of the default list, which presets_Change has just put
    // back. Flags and rows are each applied only if the stored text yielded them.
    const RestoredLayout restored = readLayoutText(
        encodedecode::resRead(SettingsIds::LogReportOptions), columsToUse_->topLevelItemCount());
    if (restored.flags) setFlags(*restored.flags);
    const int format = restored.dateTimeFormat;
    // A stored index outside the list falls back to the first format: of the three items 0 to 2
    // are taken as they stand, while -1 or 3 becomes 0.
    dateTimeFormat_->setCurrentIndex(format >= 0 && format < dateTimeFormat_->count() ? format : 0);
    if (!restored.rows) return;  // the default list stays
    columsToUse_->sortDefault = false;
    columsToUse_->setRows(*restored.rows);
}

// Polling also picks up changes in the field list, such as a new order or an edited name, for
// which no signal is connected here.
void LogSaveDialog::Timer1_Action() {
    const LayoutFlags now = flags();
    const bool anyTicked = std::find(now.begin(), now.end(), true) != now.end();
    // Only the plain format gives way to the custom one when a box is ticked; a royalty preset
    // stays selected with the boxes it ticks itself.
    if (anyTicked && presets_->currentIndex() == 0)
        presets_->setCurrentIndex(presets_->count() - 1);
    // Nothing is stored under the other formats, so trying a royalty preset does not overwrite the
    // operator's custom layout.
    if (!customSelected()) return;
    const QString text =
        layoutText({flags(), dateTimeFormat_->currentIndex(), columsToUse_->rows()});
    // Letter case aside: a change of case alone waits for the next other change.
    if (text.compare(lastStored_, Qt::CaseInsensitive) == 0) return;
    // Remembering the text keeps an unchanged layout from being written again at every tick.
    lastStored_ = text;
    encodedecode::resWrite(text, SettingsIds::LogReportOptions, QFileInfo(), true);
}

}  // namespace reports
