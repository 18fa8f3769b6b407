#pragma once
// The file name format window: how a track's file name is made from its title and artist,
// and read back into them (0 the title only, 1 title - artist, 2 artist - title). A choice
// takes effect, and is stored as setting 3087, the moment its button is selected; the tag
// reader's file-name fallback follows it. One window for the program's run, only ever
// hidden; the main window's start-up restores the stored choice into it. Main thread.
#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

class useFilenameFormat final : public QDialog {
  public:
    // The one window, made on first use.
    static useFilenameFormat& instance();
    static bool exists();

    // Shows the window modally over `parent` and returns when OK hides it.
    void dialog(QWidget* parent);

    // The start-up restore: stores "0" when nothing is stored, then turns the stored
    // choice's button on and takes it as the format.
    static void restoreFromSettings();

    QLabel* StaticText1() const { return label_; }
    // The button of index 0 to 2, or null.
    QRadioButton* nameFormat(std::int64_t index) const;
    QPushButton* PushButton1() const { return ok_; }

    // The chosen format, as last set by a button.
    std::int64_t nameFormatMode = 0;

  private:
    useFilenameFormat();
    void nameFormat_Action(int index, bool on);

    QLabel* label_;
    QRadioButton* buttons_[3];
    QPushButton* ok_;
};

namespace filenameformat {

// A file name made by the format (the renamer's rule: every value but 0 and 2 reads as 1):
// the title alone cut to 240 characters, or title and artist each cut to 120 and joined
// by " - "; the title alone when there is no artist.
QString makeName(const QString& title, const QString& artist, std::int64_t mode);
// The renamer's label: "Use format: " and the format's name.
QString formatLabel(std::int64_t mode);

}  // namespace filenameformat
