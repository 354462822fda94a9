#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace kq {

// The print preview: Qt's modal preview dialog on a printer that is already set up, with its button to
// the print dialog (a printer of the system, or "Print to File (PDF)"). paint draws the document on the
// printer it is given, for the preview and for the print. Tests install a recorder so that no modal dialog
// blocks them.
class PrintPreview {
  public:
    using Paint = std::function<void(QPrinter* printer)>;
    static void open(QWidget* parent, QPrinter& printer, const Paint& paint);

    // While set, open() hands the printer and the paint function to the recorder instead of showing the
    // dialog.
    using Recorder = std::function<void(QPrinter& printer, const Paint& paint)>;
    static void setRecorder(Recorder recorder);

  private:
    static Recorder& recorder();
};

} // namespace kq
