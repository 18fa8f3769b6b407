#pragma once
// The pane that holds a track list with its search header, drawn simply for now: its frame
// and its view name. It keeps the settings the main window gives it and raises its events as
// signals; the list itself is not built yet.
#include <QString>
#include <QWidget>

class cPlaylistControl : public QWidget {
    Q_OBJECT
  public:
    explicit cPlaylistControl(QWidget* parent = nullptr);

    QString ViewName() const { return viewName_; }
    void setViewName(const QString& name);

    QString CategoryName;
    QString myTime;
    QString playlistName;
    QString ReportText;
    QString SortOrder;
    int kselIndex = 0;

  signals:
    void DoubleClick();
    void Action();
    void FindChange(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QString viewName_;
};
