#pragma once

#include "image/SaveFile.h"

#include <QIODevice>

#include <algorithm>
#include <memory>

namespace kq::test {

// A device in front of the file a save writes that takes only the first `room` bytes, as a full disk
// does. Failing: the write that finds no room fails with the system's "No space left on device", the one
// before it is short. Losing: every write reports all its bytes written but the rest never reaches the
// file, as a buffered file does whose flush fails unnoticed.
class FailDevice : public QIODevice {
  public:
    enum class Mode { Failing, Losing };

    FailDevice(QIODevice& file, qint64 room, Mode mode) : m_file(file), m_room(room), m_mode(mode) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override {
        const qint64 fits = std::min(length, std::max<qint64>(0, m_room - m_written));
        if (fits > 0) {
            const qint64 n = m_file.write(data, fits);
            if (n < 0) {
                setErrorString(m_file.errorString());
                return -1;
            }
            m_written += n;
        }
        if (fits < length && m_mode == Mode::Losing) {
            return length;
        }
        if (fits == 0 && length > 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return fits;
    }

  private:
    QIODevice& m_file;
    qint64 m_room;
    Mode m_mode;
    qint64 m_written = 0;
};

// Every save while this lives writes through a FailDevice with the given room.
class ScopedFullDisk {
  public:
    explicit ScopedFullDisk(qint64 room, FailDevice::Mode mode = FailDevice::Mode::Failing) {
        SaveFile::setDeviceFilter([room, mode](QIODevice& file) -> std::unique_ptr<QIODevice> {
            return std::make_unique<FailDevice>(file, room, mode);
        });
    }
    ~ScopedFullDisk() { SaveFile::setDeviceFilter({}); }

    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};

} // namespace kq::test
