#pragma once

#include "LinkResult.h"
#include "image/HexFile.h"
#include "image/Status.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace kq {

// What read the unit when a history entry was kept.
enum class UnitReadReason { LoadFromKq, BeforeSend, Compare, BeforeFirmwareUpdate };

// One kept state of the unit: a plain settings image file in the history folder, named by the time it was
// read (local time with its offset from UTC) and by what read it:
// "2024-03-06_21-14-03.512+0100_before-send.hex".
struct UnitHistoryEntry {
    QString path;
    QDateTime time;
    UnitReadReason reason = UnitReadReason::LoadFromKq;
    qint64 size = 0;

    QString fileName() const;
};

// How much the history keeps: the newest `entries` entries, of at most `bytes` together.
struct UnitHistoryBounds {
    int entries = 500;
    qint64 bytes = 20LL * 1024 * 1024;
};

// Every state a read found the unit in, kept as plain .hex files in one folder, so that whatever is sent
// over it can be brought back. A state is kept only when its bytes differ from the newest entry's; an
// erased unit is no entry. The folder holds at most 500 entries and 20 MB of them (Bounds): the oldest go
// first. Files of other names in the folder are never touched.
class UnitHistory {
  public:
    using Bounds = UnitHistoryBounds;

    explicit UnitHistory(QString folder, Bounds bounds = {});

    // "history" in the user's data place (QStandardPaths::AppDataLocation).
    static QString defaultFolder();
    const QString& folder() const { return m_folder; }

    struct Added {
        Status status = Status::success(); // an error: nothing was kept, the reason says why
        bool kept = false;                 // false also when the state was erased or already the newest
        QString path;                      // the entry written, when kept
    };
    // Keeps the unit's EEPROM as read at `when`, through the save helper, then drops the oldest entries
    // beyond the bounds.
    Added add(const HexImage& image, UnitReadReason reason,
              const QDateTime& when = QDateTime::currentDateTime());

    // The entries, newest first.
    std::vector<UnitHistoryEntry> entries() const;

    // The entry's file name for a time and reason; nothing for a file name of another form.
    static QString fileNameFor(const QDateTime& when, UnitReadReason reason);
    static std::optional<UnitHistoryEntry> parseFileName(const QString& fileName);

    // "load from KQ", "before send", "compare with KQ", "before firmware update".
    static QString reasonWords(UnitReadReason reason);
    // The reason a device operation's read stands for.
    static UnitReadReason reasonOf(DeviceOperation operation);

  private:
    void dropBeyondBounds();

    QString m_folder;
    Bounds m_bounds;
};

} // namespace kq
