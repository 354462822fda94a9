#pragma once

#include "image/StageSheet.h"
#include "model/Profile.h"

#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;

namespace kq {

// Paints a stage sheet on paper: the grid pages with one framed cell per footswitch in the grid's
// arrangement, then the presets as a table, then the expression inputs and the global options; a header
// (page title, model, where the settings come from, date and version) and "page N of M" on every page.
// Text is dark on white; a name is printed at 10 points or more. A text too wide for its place is printed
// smaller, down to a floor, and wrapped below that; a grid taller than a page continues on the next page
// row by row, so nothing is cut.
class StageSheetPainter {
  public:
    // profile: the colours of the LED swatches are those the window paints.
    StageSheetPainter(const StageSheet& sheet, Profile profile);

    // A4, or Letter where the locale measures in US units.
    static QPageSize defaultPageSize();
    // Sets the device up for the sheet: the default page size, 12 mm margins and the orientation in which
    // the grid pages fit best.
    void prepare(QPagedPaintDevice& device) const;
    // The orientation in which the grid pages take the fewest sheets of paper on the device's page size;
    // on a tie landscape for a grid wider than tall, else portrait.
    QPageLayout::Orientation bestOrientation(const QPagedPaintDevice& device) const;

    // The number of pages the sheet takes on the device as it is set up.
    int pageCount(const QPagedPaintDevice& device) const;
    // Paints every page on the device as it is set up (its page size, orientation and margins); false when
    // painting on it could not begin.
    bool paint(QPagedPaintDevice& device) const;

  private:
    const StageSheet& m_sheet;
    Profile m_profile;
};

} // namespace kq
