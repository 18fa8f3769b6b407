#pragma once
// One page of the preferences window's page panel, and how its controls are made: each is
// created under its name at its place in the window's content coordinates (also inside a
// container on the page), with the edges it keeps its distance to when the window grows.
#include <QFont>
#include <QRect>
#include <QWidget>

#include "controls/AnchorLayout.h"
#include "core/SettingsIds.h"

class QLabel;

namespace prefs {

inline constexpr int kContentWidth = 596;
inline constexpr int kContentHeight = 406;

inline constexpr AnchorLayout::Locks kLT = AnchorLayout::Left | AnchorLayout::Top;
inline constexpr AnchorLayout::Locks kLTRB =
    AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right | AnchorLayout::Bottom;

class PreferencePage final : public QWidget {
  public:
    explicit PreferencePage(const QString& name, QWidget* parent = nullptr);

    // Makes a control of class T under the name, at the rectangle given in the window's
    // content coordinates, inside `container` when one is given (else on the page).
    template <class T>
    T* make(const char* name, QRect place, AnchorLayout::Locks locks = kLT,
            QWidget* container = nullptr) {
        QWidget* parent = container ? container : this;
        auto* control = new T(parent);
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(place.translated(-offsetOf(parent)));
        anchors_.add(control, locks);
        return control;
    }

    // Puts a control made on the page (or in a container on it) at the rectangle given in
    // the window's content coordinates.
    void place(QWidget* control, QRect at, AnchorLayout::Locks locks = kLT) {
        control->setGeometry(at.translated(-offsetOf(control->parentWidget())));
        anchors_.add(control, locks);
    }

    // Puts `control` (made elsewhere) where `standIn` stands, under its name and locks, and
    // deletes the stand-in.
    void replace(QWidget* standIn, QWidget* control);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPoint offsetOf(const QWidget* parent) const;
    AnchorLayout anchors_;
};

// A member of the window's label array `stext`: a label under that name, told apart from
// the others by its index.
QLabel* makeStext(PreferencePage& page, int index, const QString& text, QRect place);

// The small system font.
QFont smallSystemFont();
// A tooltip's text with its carriage returns as the line breaks Qt shows.
QString toolTipLines(QString text);
// A label's text in the normal colour (active) or the theme's disabled-label colour.
void setLabelActive(QLabel* label, bool active);
// Whether a label shows the disabled-label colour.
bool labelShowsDisabled(const QLabel* label);
// Widens every check box, radio button and push button narrower than its caption plus 20
// points (a bevel button plus 10), and every one-line label narrower than its text, to that
// width. Controls named in `keep` are left as they are.
void fitToCaptions(QWidget* root, const QStringList& keep);

// The numbered settings as the pages store them: at once, with the close-now flag.
QString stored(SettingsIds::Id id);
void store(const QString& value, SettingsIds::Id id);
inline QString onOff(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// The number a field's text spells; empty or unreadable text is 0.
int numberIn(const QString& text);

}  // namespace prefs
