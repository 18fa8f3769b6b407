#pragma once
// What the library maintenance (entry resolution, Kelvara tags, the tag queue, the track
// information text) reaches beyond the library: the import module, the import and wait
// windows, the downloads folder and the main window's request notes. The import and
// window areas install their implementation at start-up through `Seam<MaintenanceServices>`
// (on the main thread, before any worker resolves entries); until then every call is the
// do-nothing default class below (no import, no window, no download, no notes).
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/Seam.h"

class MaintenanceServices {
  public:
    virtual ~MaintenanceServices();

    // AutoImportMod.scanfolder(item, flag, topLevel): imports a media file or package and
    // sets zuDb::lastRecordImported to each record it makes (-1 when it makes none). Main
    // thread. The default imports nothing and sets -1.
    virtual void scanfolder(const QFileInfo& item, bool flag, bool topLevel) = 0;
    // AutoImportMod.ImportCanceledByUser.
    virtual void setImportCanceledByUser(bool on) = 0;
    // Hides the Import and Import Options windows. Main thread.
    virtual void hideImportWindows() = 0;
    // importProgress.showme. Main thread.
    virtual void showImportProgress() = 0;

    // encodedecode.ConvertURLToDownloadFolderItem: the file a download of the address is
    // stored as; none (an empty QFileInfo) when there is no downloads folder or no name.
    // Any thread.
    virtual QFileInfo ConvertURLToDownloadFolderItem(const QString& url) = 0;

    // wait1.updateProgress(message). Main thread.
    virtual void waitUpdateProgress(const QString& message) = 0;

    // form1.requestNotes: the listener request notes of the record, when it has any.
    // Main thread.
    virtual std::optional<QString> requestNotes(std::int64_t record) = 0;

    // The clock of the relocation prefix list, in seconds (default: monotonic seconds).
    // Any thread.
    virtual double nowSeconds() = 0;
};

class MaintenanceServicesDefaults : public MaintenanceServices {
  public:
    void scanfolder(const QFileInfo& item, bool flag, bool topLevel) override;
    void setImportCanceledByUser(bool) override {}
    void hideImportWindows() override {}
    void showImportProgress() override {}
    QFileInfo ConvertURLToDownloadFolderItem(const QString&) override { return {}; }
    void waitUpdateProgress(const QString&) override {}
    std::optional<QString> requestNotes(std::int64_t) override { return std::nullopt; }
    double nowSeconds() override;
};
template <>
struct SeamDefault<MaintenanceServices> {
    using type = MaintenanceServicesDefaults;
};
