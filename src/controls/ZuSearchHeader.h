#pragma once
// The caption bar on top of a track list pane: a bevelled header showing the pane's caption
// (and optionally a close button) with a compact search field pinned to its right end. The
// field is 60 px while idle and empty; it slides to 170 px when it takes the focus empty,
// and back when it loses the focus still empty. While it is wide the header centres its
// caption in the space left of the field. The container itself does no searching.
#include <QEasingCurve>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "controls/ZuBevelHeader.h"
#include "controls/ZuSearchField.h"

class ZuSearchHeader : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kNarrow = 60;
    static constexpr int kWide = 170;
    static constexpr double kSlideSeconds = 0.5;

    explicit ZuSearchHeader(QWidget* parent = nullptr);
    // The field and header are children: they lose their focus while this object is already
    // being taken down, so their signals are cut first.
    ~ZuSearchHeader() override;

    ZuBevelHeader* header() const { return header_; }
    ZuSearchField* search() const { return search_; }

    QString Caption() const { return header_->caption; }
    void setCaption(const QString& caption);
    bool closeButton() const { return header_->closeButton; }
    void setCloseButton(bool on);

    // Puts the field into its narrow or wide geometry at once (wide when forced, focused
    // or holding text); nothing changes when it already stands where it should.
    void forceSearchResize(bool force);
    void updateColors();

    // The mouse-down handler of the header's user (true: consumed). None: false.
    std::function<bool(int x, int y)> onMouseDown;

    // The focus handlers of the field (the field's signals come here).
    void search_GotFocus();
    void search_LostFocusEmpty();

  signals:
    void Action();
    void LostFocusEmpty();
    void NextFocus();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool searchFocused() const;
    void slideTo(int width, std::initializer_list<QEasingCurve> curves);

    ZuBevelHeader* header_;
    ZuSearchField* search_;
    bool useCloseButton_ = false;
};
