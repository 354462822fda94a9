#pragma once

#include "image/HexImage.h"
#include "image/Status.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string>

namespace kq {

// What the editor keeps of unsaved changes so that a crash or a power cut does not take them: the image a
// save would write, what the window title names the settings after ("live.hex", "read from the KQ",
// "untitled"), the file the next save offers, and when it was kept. Stored as one small JSON text, so
// that it is replaced whole or not at all.
struct RecoveryCopy {
    HexImage image;
    QString origin;
    QString savePath;
    QDateTime time;

    QByteArray toText() const;
    // The copy a text holds, or what is wrong with it.
    static struct RecoveryCopyRead fromText(const QByteArray& text);
};

// A recovery copy read back from its text.
struct RecoveryCopyRead {
    Status status = Status::success(); // an error: what is wrong with the text
    RecoveryCopy copy;
};

} // namespace kq
