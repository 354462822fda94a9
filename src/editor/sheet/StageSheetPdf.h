#pragma once

#include "image/StageSheet.h"
#include "image/Status.h"
#include "model/Profile.h"

#include <QByteArray>

#include <string>

namespace kq {

// The stage sheet as a PDF document, on the default page size in the orientation that suits its grid.
class StageSheetPdf {
  public:
    // The PDF bytes; empty when the sheet could not be painted.
    static QByteArray render(const StageSheet& sheet, Profile profile);
    // Writes the PDF through the save helper: a file there is replaced only by a whole new one.
    static Status write(const std::string& path, const StageSheet& sheet, Profile profile);
};

} // namespace kq
