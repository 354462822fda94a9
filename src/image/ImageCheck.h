#pragma once

#include "HexImage.h"
#include "HexLineReader.h"
#include "RecordCheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// What is wrong or odd in a settings image file, as the editor would meet it.
class ImageCheck {
  public:
    using Finding = kq::Finding;
    using Severity = Finding::Severity;

    // Checks the lines of a file as the editor reads them (RecordCheck): every record, the checksums, the
    // end-of-file record, the lines besides the records, and, when the 128 data records are whole, the
    // settings the decode reads through a rule. Unlike a load it goes on after an error, to list every
    // broken record, but it reads no more than the reader's limit: a text beyond it is an error. Findings
    // come in the order of the file's lines, those about the file as a whole first.
    static std::vector<Finding> checkLines(HexLineReader& reader);

    // checkLines over text in memory, within the limits of a settings file.
    static std::vector<Finding> checkText(std::string_view text);

    // True when no finding is an error: the editor loads the file.
    static bool loadable(const std::vector<Finding>& findings);

    static const char* severityName(Severity severity);
};

} // namespace kq
