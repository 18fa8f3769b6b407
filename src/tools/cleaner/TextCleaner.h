#pragma once
// The library text cleaner window: one check box per cleaning rule, the case choice that
// "Change all text to:" enables, and Process and Cancel. Process asks once more before
// anything is written; `go` tells `dialog` whether the operator confirmed. Escape and Ctrl+.
// press Cancel. Every opening is a fresh window with the first choices.
#include <QDialog>

#include "tools/cleaner/TextCleanerRun.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class zuDb;

class TextCleaner final : public QDialog {
  public:
    explicit TextCleaner(QWidget* parent = nullptr);

    // The Library Tools command: a new window, shown modally, the run when confirmed.
    static void openAndRun();

    // Shows the window modally; runs the cleaning when Process was confirmed.
    void dialog();
    bool go = false;

    // The operator's choices as the rules take them.
    textcleaning::Options options() const;

    void ChangeCase_Action();
    // Asks, and on OK sets go and hides the window.
    void Process_Action();
    void Cancel_Action();
    // The run over the library, under the wait window with its Cancel.
    void processTracks();

    QCheckBox* ChangeCase() const { return changeCase_; }
    QRadioButton* ChangeCaseTitlecase() const { return titlecase_; }
    QRadioButton* ChangeCaseLowercase() const { return lowercase_; }
    QRadioButton* ChangeCaseUppercase() const { return uppercase_; }
    QCheckBox* ConvertAposAmpTags() const { return entities_; }
    QCheckBox* RemoveFileExtentions() const { return fileExtensions_; }
    QCheckBox* RemoveTrackNumbers() const { return trackNumbers_; }
    QCheckBox* RemoveJunkYears() const { return junkYears_; }
    QCheckBox* TrimExtraSpaces() const { return trim_; }
    QCheckBox* ChangeAndToAmp() const { return andToAmp_; }
    QCheckBox* ChangeFeatToAmp() const { return featToAmp_; }
    QCheckBox* RemoveTheIfFirstWord() const { return leadingThe_; }
    QCheckBox* RemoveParenIfFirstChar() const { return leadingParen_; }
    QCheckBox* ConvertArtistLastFirst() const { return lastFirst_; }
    QPushButton* Process() const { return process_; }
    QPushButton* Cancel() const { return cancel_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Each control under its own name.
    void nameControls();
    QCheckBox* addCheck(const QString& caption, bool on, int indent = 0);
    QRadioButton* addRadio(const QString& caption, bool on);

    QCheckBox* changeCase_ = nullptr;
    QRadioButton *titlecase_ = nullptr, *lowercase_ = nullptr, *uppercase_ = nullptr;
    QCheckBox *entities_ = nullptr, *fileExtensions_ = nullptr, *trackNumbers_ = nullptr;
    QCheckBox *junkYears_ = nullptr, *trim_ = nullptr, *andToAmp_ = nullptr;
    QCheckBox *featToAmp_ = nullptr, *leadingThe_ = nullptr, *leadingParen_ = nullptr;
    QCheckBox* lastFirst_ = nullptr;
    QPushButton *process_ = nullptr, *cancel_ = nullptr;
    class QVBoxLayout* rows_ = nullptr;
};
