#pragma once

// The transfer file temp.hex that the editor and avrdude exchange the EEPROM image through, and the
// checks that keep a stale or half-written one from being decoded.

#include "image/HexFile.h"
#include "image/Status.h"

#include <QDateTime>
#include <QString>

namespace kq {

inline constexpr const char* kTransferFileName = "temp.hex";

class TransferFile {
  public:
    // folder + "/temp.hex".
    static QString pathIn(const QString& folder);

    // An error naming the folder when temp.hex cannot be written there.
    static Status checkFolderWritable(const QString& folder);

    // Moves an earlier file aside (to "<name>-previous.hex" beside it) so that only a file written by the
    // coming transfer can be read afterwards. An error when the old file stays in place.
    static Status moveAside(const QString& path);

    // Reads the file when it was modified at or after `since` and holds a whole settings image.
    static HexReadResult readFresh(const QString& path, const QDateTime& since);

    // The time a transfer starts, rounded down to whole seconds (file times may be kept in seconds).
    static QDateTime startTime();
};

} // namespace kq
