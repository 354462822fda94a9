#include "SaveFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kq {

namespace {

SaveFile::DeviceFilter& deviceFilter() {
    static SaveFile::DeviceFilter filter;
    return filter;
}

// Why a file cannot be replaced by a save, or an empty text.
std::string refusedTarget(const QFileInfo& target) {
    if (!target.exists()) {
        return {};
    }
    if (target.isDir()) {
        return "it is a folder";
    }
    if (!target.isFile()) {
        return "it is not a regular file (it is a device, a pipe or a socket), so it is never replaced";
    }
    return {};
}

// Writes all of data, a part at a time if the device takes only part of it.
std::string writeAll(QIODevice& device, std::string_view data) {
    qint64 done = 0;
    const qint64 size = static_cast<qint64>(data.size());
    while (done < size) {
        const qint64 n = device.write(data.data() + done, size - done);
        if (n <= 0) {
            const std::string reason = device.errorString().toStdString();
            return reason.empty() ? "the system took only " + std::to_string(done) + " of " +
                                        std::to_string(size) + " bytes"
                                  : reason;
        }
        done += n;
    }
    return {};
}

// Puts what the system still holds of the file on the disk; the reason when it could not.
std::string syncToDisk(QSaveFile& file) {
    const int fd = file.handle();
    if (fd < 0) {
        return {};
    }
#ifdef _WIN32
    if (::_commit(fd) != 0) {
        return std::strerror(errno);
    }
#else
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) { // EINVAL: a file without sync
        return std::strerror(errno);
    }
#endif
    return {};
}

} // namespace

void SaveFile::setDeviceFilter(DeviceFilter filter) {
    deviceFilter() = std::move(filter);
}

Status SaveFile::write(const std::string& path, std::string_view data) {
    const QString qpath = QString::fromStdString(path);
    const QFileInfo target(qpath);
    const bool existed = target.exists();
    const auto failure = [&](const std::string& reason) {
        return Status::error("Cannot write " + path + ": " + reason + "." +
                             (existed && target.isFile() ? " The file there was left as it was." : ""));
    };
    if (const std::string refused = refusedTarget(target); !refused.empty()) {
        return failure(refused);
    }

    QSaveFile file(qpath);
    // The folder may not allow temporary files next to the target; never fall back to writing in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that every write reaches the system at once and a full disk shows in its result; a
    // buffered file reports a write as done and may lose a failed flush at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failure(file.errorString().toStdString());
    }
    std::unique_ptr<QIODevice> filtered = deviceFilter() ? deviceFilter()(file) : nullptr;
    std::string reason = writeAll(filtered ? *filtered : file, data);
    if (reason.empty() && file.size() != static_cast<qint64>(data.size())) {
        reason = "only " + std::to_string(file.size()) + " of " + std::to_string(data.size()) +
                 " bytes reached the disk";
    }
    if (reason.empty()) {
        reason = syncToDisk(file);
    }
    filtered.reset();
    if (!reason.empty()) {
        file.cancelWriting(); // the temporary file is removed with `file`
        return failure(reason);
    }
    if (!file.commit()) {
        return failure(file.errorString().toStdString());
    }
    return Status::success();
}

} // namespace kq
