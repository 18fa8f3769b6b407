#pragma once
// The compact search field of the list headers: a text field, a magnifier icon button that
// pops up the menu of search modes, and a find timer that runs the search routine once
// typing pauses. The routine is the field's user's (`method`, called with the text and the
// chosen mode). Main thread only.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QMenu;
namespace ZuButtonMod {
class ZuButton;
}

class ZuSearchField : public QWidget {
    Q_OBJECT
  public:
    explicit ZuSearchField(QWidget* parent = nullptr);

    QLineEdit* input() const { return input_; }
    ZuButtonMod::ZuButton* MagImage() const { return magImage_; }

    std::function<void(const QString& text, const QString& mode)> method;
    // The menu of search modes (not owned); its entries' texts are the modes.
    QPointer<QMenu> menu;
    QString mode;

    void findNow();
    // Chooses a mode as the menu does: stores it and, with text present, searches.
    void chooseMode(const QString& entry);
    void updateColors();

    // Typing pause after which the find timer searches.
    static constexpr int kFindDelayMs = 50;

  signals:
    void GotFocus();
    void LostFocus();
    void LostFocusEmpty();
    void NextFocus();
    void MouseEnter();
    void MouseExit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void popUpMenu();

    QLineEdit* input_;
    ZuButtonMod::ZuButton* magImage_;
    QTimer findTimer_;
};
