#pragma once
// What the playlist commands ask of the operator: a confirmation with its own OK caption,
// the removal question with its "Trash File" check box, and whether the Option key (Alt)
// is held. The window holds one; tests give their own.
#include <QString>
#include <functional>

class QWidget;

class PlaylistOperator {
  public:
    virtual ~PlaylistOperator() = default;
    // True when the operator chose OK (captioned `okCaption`; empty keeps "OK").
    virtual bool confirm(const QString& message, const QString& okCaption);
    // The same question, withdrawn (answering false) as soon as `stillAsked` turns false while
    // it waits for the operator: what it asks about has gone by.
    virtual bool confirmWhile(const QString& message, const QString& okCaption,
                              const std::function<bool()>& stillAsked);
    // The removal question: "Remove", Cancel and the check box, which starts from `trash`
    // and leaves its last state there. True for Remove.
    virtual bool confirmRemoval(const QString& message, bool& trash);
    virtual bool optionKey();
};
