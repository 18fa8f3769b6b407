#pragma once
// The program's one colour panel, shared by every window that lets the operator pick a
// colour (the track editor "edit", the category editor "cat", the preferences' list colours
// "text", "row" and "requests", the video titles "ambient"). `callBack` holds the tag of the
// window that opened it; every colour change, and once more the closing of the panel, is
// announced to that owner (changedFor), which reads the panel's colour and applies it.
// Hiding the panel without closing it frees it without a last announcement. It works while a
// modal dialog is up and reports changes continuously while the operator drags. Main thread.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QColorDialog;

class MyNSColorPanel : public QObject {
    Q_OBJECT
  public:
    // The one panel of the run (made hidden at the first use).
    static MyNSColorPanel& instance();
    ~MyNSColorPanel() override;

    // The owner's tag, or empty when the panel belongs to nobody.
    QString callBack;

    // An owner takes the panel over: its tag, the title and the starting colour, shown.
    void openFor(const QString& tag, const QString& title, const QColor& start);
    bool isVisible() const;
    QColor color() const;
    QString title() const;

    // The panel's own events: a colour change, hiding, and the operator closing it.
    void Changed();
    void Hidden();
    void WillClose();
    // Announces the colour to the owner named by `callBack` (nobody when empty).
    void updateCaller();

    QColorDialog* dialog() const;

  signals:
    // The owner of `tag` reads color() and applies it.
    void changedFor(const QString& tag);

  private:
    MyNSColorPanel();
    void belongToModalWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QColorDialog> panel_;
    const QObject* const panelObject_;
    bool opening_ = false;
};
