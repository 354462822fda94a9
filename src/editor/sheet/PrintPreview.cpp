/*
 * Shows the print preview dialog, or passes the job to an installed recorder instead.
 */
#include "PrintPreview.h"

#include "editor/look/UiProfile.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kq {

PrintPreview::Recorder& PrintPreview::recorder() {
    static Recorder current;
    return current;
}

// An empty function brings the dialog back.
void PrintPreview::setRecorder(Recorder recorder) {
    PrintPreview::recorder() = std::move(recorder);
}

void PrintPreview::open(QWidget* parent, QPrinter& printer, const Paint& paint) {
    if (recorder()) {
        recorder()(printer, paint);
        return;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(UiProfile::titel());
    // The dialog can ask for painting several times, so paint must be repeatable.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

} // namespace kq
