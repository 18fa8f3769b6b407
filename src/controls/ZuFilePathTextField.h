#pragma once
// The one-line field into which the user drops a log file (.log, .tsv, .txt): it then shows
// the file's name and keeps the file in `file`. The field never names a file other than the
// one it keeps: typing anything but that name, or emptying the field, forgets the file.
// TextChange follows every change of the text and every accepted drop. Main thread only.
#include <QFileInfo>
#include <optional>

#include "controls/SkinColorControls.h"

class ZuFilePathTextField : public SkinColor::ZuEditFieldColor {
    Q_OBJECT
  public:
    explicit ZuFilePathTextField(QWidget* parent = nullptr);

    const std::optional<QFileInfo>& file() const { return file_; }
    void setFile(const std::optional<QFileInfo>& file);
    // Whether a dropped path is a log file the field takes.
    static bool accepts(const QString& path);

  signals:
    void TextChange();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    static QString droppedLog(const QMimeData* data);
    void textChanged_();

    std::optional<QFileInfo> file_;
};
