#pragma once

// Importing preset names from a text file (the "import names" button of the Presets tab).

#include "image/Status.h"
#include "model/Preset.h"

#include <string>
#include <string_view>
#include <vector>

namespace kq {

struct EditorDocument;

inline constexpr int kImportedNameLength = kPresetNameLength; // characters taken from each line
inline constexpr int kMaxImportedNames = 100;                 // lines read at most

struct NameImportResult {
    // An error when the file cannot be read or holds no line at all; then there is nothing to apply.
    Status status = Status::success();
    // names[n - 1] is the name for preset n: the first 12 characters of line n, without its terminator,
    // every character outside printable ASCII replaced by "?".
    std::vector<std::string> names;
    // The 1-based numbers of the lines in which a character was replaced.
    std::vector<int> changedLines;

    // The text telling the user which lines were changed; empty when none was.
    std::string notice() const;
};

// Reads the name file as UTF-8 (a leading byte order mark is skipped). LF, CR LF and CR end a line;
// at most 100 lines are read, and of a long line only its start is looked at.
NameImportResult importNames(const std::string& path);

// The same for file contents already in memory.
NameImportResult parseNames(std::string_view bytes);

// Sets the names of presets 1..names.size(); everything else of the presets stays as it was.
void applyImportedNames(const NameImportResult& result, EditorDocument& document);

} // namespace kq
