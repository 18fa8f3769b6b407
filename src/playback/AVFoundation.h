#pragma once
// The answer to the program's request for microphone access: when access was refused, the
// operator is told where to grant it, in a modal message box. Main thread only.
#include <QString>
#include <QVariant>
#include <functional>

class AVFoundation {
  public:
    // The platform's name of the audio media type.
    static QString audioMediaType() { return QStringLiteral("soun"); }

    // `tag` is not used.
    void Event_requestAccessForMediaTypeCompleted(const QString& mediaType, bool granted,
                                                  const QVariant& tag);

    // The notice for a system version: from 13.0 on the settings application is named
    // "System Settings".
    static QString microphoneAccessText(double systemVersion);

    // Where the notice is shown (default: a modal message box with the caution icon, an OK
    // button and no title); tests install their own, and null restores the default.
    static void setMessageBoxForTesting(std::function<void(const QString&)> show);
};
