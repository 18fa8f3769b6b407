#pragma once
// The report options window that the log window's Save As shows before it writes a report:
// the format preset, the text options, the date/time and length formats, aggregation, the
// event and category filters and the field list. One instance, kept (hidden) for the
// program run, so every choice stays for the next Save As. Continue warns about field names
// that are still questions; Cancel sets `canceled`. While "Custom" is chosen the whole layout
// is stored under its setting whenever it changed (checked twice a second while shown); the
// category filter is stored each time its field loses the keys. Main thread.
#include <QDialog>
#include <QString>

#include "logging/reports/ReportLayout.h"
#include "logging/reports/ReportOptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class ZuPushButton;
class QTimer;

namespace reports {

class ReportFieldList;

class LogSaveDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit LogSaveDialog(QWidget* parent = nullptr);
    ~LogSaveDialog() override;

    // Shows the window modally on `parent` (application-modal without one) and returns once
    // Continue or Cancel hid it; resets nothing.
    void ShowDialog(QWidget* parent);
    bool canceled = false;

    // The choices as the report writer takes them.
    ReportOptions options() const;
    // After a syndicated report its first three fields keep the last program's title,
    // episode and show date as their names, for the next report to go on from.
    void keepProgramNames(const QStringList& names);
    // The questions left in the field names (names holding a "?"), in row order.
    QStringList unansweredQuestions() const;

    // Handlers, also reached by tests.
    void ContiuneButt_Action();
    void CancelButt_Action();
    void presets_Change(int index);
    void catSet_Action();
    void Timer1_Action();

    QComboBox* presets() const { return presets_; }
    QCheckBox* useASCII() const { return useASCII_; }
    QCheckBox* useCRLF() const { return useCRLF_; }
    QCheckBox* useUPPERCASE() const { return useUPPERCASE_; }
    QCheckBox* useDateTimeFormat() const { return useDateTimeFormat_; }
    QComboBox* dateTimeFormat() const { return dateTimeFormat_; }
    QCheckBox* useRelativeStartTimes() const { return useRelativeStartTimes_; }
    QCheckBox* useHHMMSS() const { return useHHMMSS_; }
    QCheckBox* aggregateTracks() const { return aggregateTracks_; }
    QCheckBox* filterEvents() const { return filterEvents_; }
    QCheckBox* filterCategories() const { return filterCategories_; }
    QLineEdit* catFilter() const { return catFilter_; }
    ZuPushButton* catSet() const { return catSet_; }
    QCheckBox* filterColumns() const { return filterColumns_; }
    ReportFieldList* columsToUse() const { return columsToUse_; }
    ZuPushButton* columnsDefaut() const { return columnsDefaut_; }
    ZuPushButton* CancelButt() const { return cancelButt_; }
    ZuPushButton* ContiuneButt() const { return continueButt_; }
    QTimer* Timer1() const { return timer1_; }

  protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool reshowAfterChooser_ = false;
    void buildControls();
    void connectControls();
    QCheckBox* checkBox(const char* name, const QString& caption);
    LayoutFlags flags() const;
    void setFlags(const LayoutFlags& flags);
    void applyOptions(const ReportOptions& o, bool filterFields);
    void applyRoyaltyPreset(const QString& name);
    void restoreCustomLayout();
    void storeCatFilter();
    bool customSelected() const;

    QComboBox* presets_ = nullptr;
    QCheckBox* useASCII_ = nullptr;
    QCheckBox* useCRLF_ = nullptr;
    QCheckBox* useUPPERCASE_ = nullptr;
    QCheckBox* useDateTimeFormat_ = nullptr;
    QComboBox* dateTimeFormat_ = nullptr;
    QCheckBox* useRelativeStartTimes_ = nullptr;
    QCheckBox* useHHMMSS_ = nullptr;
    QCheckBox* aggregateTracks_ = nullptr;
    QCheckBox* filterEvents_ = nullptr;
    QCheckBox* filterCategories_ = nullptr;
    QLineEdit* catFilter_ = nullptr;
    ZuPushButton* catSet_ = nullptr;
    QCheckBox* filterColumns_ = nullptr;
    ReportFieldList* columsToUse_ = nullptr;
    ZuPushButton* columnsDefaut_ = nullptr;
    ZuPushButton* cancelButt_ = nullptr;
    ZuPushButton* continueButt_ = nullptr;
    QTimer* timer1_ = nullptr;
    QString lastStored_;  // the Custom layout text stored last in this run
};

}  // namespace reports
