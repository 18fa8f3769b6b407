#pragma once
// The Scheduler page's two lists. The schedule: Command-A selects every row, Backspace and
// Delete remove the selected rows, other printable keys do nothing, the rest move the
// selection; a dragged row shows its cells on a white strip. The category palette: typing
// selects the first category that does not sort before the letters typed within a second;
// dragged categories show their cells, or "(Multiple Selected)". Both take the focus and
// bring their window forward on a click.
#include <QTableView>
#include <functional>

class ScheduleListView final : public QTableView {
  public:
    explicit ScheduleListView(QWidget* parent = nullptr);
    void setDeleteAction(std::function<void()> action) { delete_ = std::move(action); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

  private:
    std::function<void()> delete_;
};

class SchedulerCategoryView final : public QTableView {
  public:
    explicit SchedulerCategoryView(QWidget* parent = nullptr);
    // Type-ahead: selects as described above; true when the key was used.
    bool typeAhead(const QString& key, std::int64_t nowTicks);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

  private:
    QString jumpmatch_;
    std::int64_t jumpmatchClear_ = 0;
};
