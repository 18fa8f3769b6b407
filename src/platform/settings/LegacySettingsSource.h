#pragma once
// The settings sources of the program's earlier versions, read until the first orderly
// quit: the "Kelvara Prefs" file (its values as 'STR ' resources of its resource fork)
// and a legacy property list. Neither exists on Linux; the default source reports both
// as absent. Tests install their own source.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

class LegacySettingsSource {
  public:
    virtual ~LegacySettingsSource();

    // Whether the legacy preferences file exists now (asked on every read).
    virtual bool prefsFileExists() = 0;
    // The data of its 'STR ' resource `id` (the length byte first, as stored); an empty
    // array when it has none; nullopt when the file's resource fork cannot be opened.
    virtual std::optional<QByteArray> prefsFileResource(std::int64_t id) = 0;

    enum class PlistAnswer {
        Skip,     // no property list, unreadable, not parsable, or the key is absent
        NotText,  // the root is not a dictionary, or the value under the key is not text
        Text,     // `value` holds the text
    };
    struct PlistValue {
        PlistAnswer answer = PlistAnswer::Skip;
        QString value;
    };
    // The legacy property list's value under the decimal key `key` (read anew each time).
    virtual PlistValue plistValue(const QString& key) = 0;
};

// A source that has neither legacy file: what Linux installations have.
class AbsentLegacySettings : public LegacySettingsSource {
  public:
    bool prefsFileExists() override { return false; }
    std::optional<QByteArray> prefsFileResource(std::int64_t) override { return std::nullopt; }
    PlistValue plistValue(const QString&) override { return {}; }
};

}  // namespace platform
