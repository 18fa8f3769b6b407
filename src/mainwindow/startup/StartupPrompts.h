#pragma once
// The messages, questions and dialogs of the start-up preparation. A station that restarts
// at night must go back on air with nobody at the screen, so the program's own prompts
// never wait for ever: a notice closes itself, a question takes its stated answer when
// nobody answers in time, and the message of a start that must end waits for its OK only
// until the same time has passed. Only the dialog that asks for a new data folder waits,
// because without a data folder there is nothing to play.
#include <QString>

class StartupPrompts {
  public:
    virtual ~StartupPrompts() = default;

    // A message that needs no answer.
    virtual void notice(const QString& text) = 0;
    // The message of a start that cannot go on: the reason the program ends, shown until it
    // is answered and written to the standard error, so that it outlives the program.
    virtual void quitMessage(const QString& text) = 0;
    // A question with two buttons; true for the default button. Nobody answering in time
    // gives `unanswered`.
    virtual bool ask(const QString& message, const QString& explanation,
                     const QString& defaultButton, const QString& cancelButton,
                     bool unanswered) = 0;
    // The save dialog that names a new data folder: the chosen path, empty when cancelled.
    virtual QString chooseNewFolder(const QString& initialFolder, const QString& prompt,
                                    const QString& suggestedName, const QString& title,
                                    const QString& cancelCaption) = 0;
    // The splash window leaves the screen before a message that ends the program, and
    // comes back after a question.
    virtual void showSplash(bool on) = 0;
    // What the preparation is doing, in the splash window's progress line.
    virtual void showTask(const QString& task) = 0;
};

// The program's prompts: non-modal notices that close after `seconds`, questions that take
// their unanswered reply after the same time, a quit message that holds the start until it
// is answered or that time has passed, and the program's splash window.
class TimedStartupPrompts final : public StartupPrompts {
  public:
    explicit TimedStartupPrompts(int seconds = 30) : seconds_(seconds) {}
    void notice(const QString& text) override;
    void quitMessage(const QString& text) override;
    bool ask(const QString& message, const QString& explanation, const QString& defaultButton,
             const QString& cancelButton, bool unanswered) override;
    QString chooseNewFolder(const QString& initialFolder, const QString& prompt,
                            const QString& suggestedName, const QString& title,
                            const QString& cancelCaption) override;
    void showSplash(bool on) override;
    void showTask(const QString& task) override;

  private:
    int seconds_;
};
