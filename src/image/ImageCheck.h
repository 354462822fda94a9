#pragma once

#include "HexImage.h"

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// What is wrong or odd in a settings image file, as the editor would meet it.
class ImageCheck {
  public:
    enum class Severity {
        Error,   // the editor refuses the file
        Warning, // the editor loads it, but something is lost, read differently or unusual
    };

    struct Finding {
        Severity severity;
        int line; // 1-based line of the file; 0 for the file as a whole
        std::string text;
    };

    // Checks file text: every record, the checksums, the end-of-file record, and, when the 128 data
    // records are whole, the settings the decode reads through a rule. Findings come in the order of the
    // file's lines, those about the file as a whole first.
    static std::vector<Finding> checkText(std::string_view text);

    // Checks an image in memory; fileLines gives the file line of each image line (1-based), when known.
    static std::vector<Finding> checkImage(const HexImage& image,
                                           const std::vector<int>* fileLines = nullptr);

    // True when no finding is an error: the editor loads the file.
    static bool loadable(const std::vector<Finding>& findings);

    static const char* severityName(Severity severity);
};

} // namespace kq
