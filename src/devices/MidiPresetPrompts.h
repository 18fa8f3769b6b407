#pragma once
// The questions the MIDI mapping window asks while it manages presets: file panels for New,
// Duplicate, Rename, Import and Export, the delete confirmation, the duplicate code question
// of MIDI learn, the guide that has a built-in preset copied before it is edited, and plain
// messages. The desktop's dialogs by default; tests answer them.
#include <QString>
#include <optional>

class QWidget;

class MidiPresetPrompts {
  public:
    virtual ~MidiPresetPrompts() = default;
    // The chosen path; nothing on Cancel.
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title,
                                            const QString& folder, const QString& suggested);
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                            const QString& folder);
    virtual bool confirmDelete(QWidget* parent, const QString& caption);
    virtual void message(QWidget* parent, const QString& text);
    // MIDI learn found the learned code on another function: true keeps the other one
    // (Cancel), false clears it ("Use This Code and Clear Other").
    virtual bool keepOtherCode(QWidget* parent, const QString& explanation);

    // The guide's first question: copy the selected built-in preset ("Continue", the
    // default), start a new one ("New"), or leave it ("Cancel").
    enum class CopyAnswer { Continue, New, Cancel };
    virtual CopyAnswer copyBuiltIn(QWidget* parent, const QString& text,
                                   const QString& explanation);
    // The guide's last word: a message with one button.
    virtual void guide(QWidget* parent, const QString& text, const QString& explanation,
                       const QString& button);
};
