#pragma once

#include <string>
#include <string_view>

namespace kq {

// What the editor knows of the settings file it last loaded or saved: its path and the SHA-256 of the
// bytes read or written. Before a save over that file it tells whether another program (a second editor,
// a sync tool) has changed the file since, so that the save does not silently destroy that change.
class FileStamp {
  public:
    // Nothing known: no file was loaded or saved.
    FileStamp() = default;
    // The file at path, as its bytes were read (digest: their SHA-256) or written.
    static FileStamp read(const std::string& path, std::string digest);
    static FileStamp written(const std::string& path, std::string_view bytes);

    // Whether path names the same file.
    bool isFor(const std::string& path) const;
    // Whether the file now holds other bytes than those read or written. A file that is gone has not
    // changed in this sense (a save simply writes it again); one that can no longer be read has.
    bool changedOnDisk() const;

  private:
    std::string m_path; // absolute, links resolved
    std::string m_digest;
};

} // namespace kq
