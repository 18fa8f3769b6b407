#include "mainwindow/playlist/PlaylistOperator.h"

#include <QTimer>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "platform/Seam.h"
#include "platform/system/HeldKeys.h"

bool PlaylistOperator::confirm(const QString& message, const QString& okCaption) {
    return Seam<encodedecode::AlertService>::get().dialog(message, 0, okCaption, QString(),
                                                          false) == 2;
}

bool PlaylistOperator::confirmWhile(const QString& message, const QString& okCaption,
                                    const std::function<bool()>& stillAsked) {
    // Looked at from the question's own event loop, a few times a second.
    constexpr int kLookMs = 100;
    QTimer look;
    look.setInterval(kLookMs);
    QObject::connect(&look, &QTimer::timeout, &look, [&look, &stillAsked] {
        catchAll("PlaylistOperator.confirmWhile", [&] {
            if (stillAsked()) return;
            look.stop();
            Seam<encodedecode::AlertService>::get().withdrawQuestion();
        });
    });
    look.start();
    return confirm(message, okCaption);
}

// The shared alert's removal form: Remove, Cancel and the trash option, which starts from
// `trash` and hands its state back whichever way the question ends.
bool PlaylistOperator::confirmRemoval(const QString& message, bool& trash) {
    encodedecode::AlertService& alert = Seam<encodedecode::AlertService>::get();
    alert.setTrashFile(trash);
    const bool remove = alert.dialog(message, 3, QString(), QString(), false) == 2;
    trash = alert.trashFile();
    return remove;
}

bool PlaylistOperator::optionKey() { return platform::HeldKeys::optionKey(); }
