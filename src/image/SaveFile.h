#pragma once

#include "Status.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QIODevice;

namespace kq {

// Writes a whole file safely: the data goes to a temporary file in the same folder, which replaces the
// target only once every byte of it is on the disk. A short write, a failed flush or sync, or a target
// that is not a regular file (a folder, a device, a pipe) cancels the save: the old file stays as it was
// and the error holds the system's reason ("Cannot write PATH: No space left on device. ...").
class SaveFile {
  public:
    static Status write(const std::string& path, std::string_view data);

    // Tests only: every save writes its data through the device that `filter` makes of the open temporary
    // file, so that a device failing part way can stand for a full disk. An empty filter restores the
    // plain file.
    using DeviceFilter = std::function<std::unique_ptr<QIODevice>(QIODevice& file)>;
    static void setDeviceFilter(DeviceFilter filter);
};

} // namespace kq
