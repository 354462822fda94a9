#pragma once

#include "model/Profile.h"

#include <QString>

#include <cstdio>

namespace kq {

// "kq-editor --print-sheet SETTINGS.hex OUT.pdf": the stage sheet of a settings file as a PDF, made without
// a window. Needs a QGuiApplication (the fonts); any platform will do, the offscreen one included.
class SheetCommand {
  public:
    // Exit codes as kqtool's: 0 the PDF was written; 1 the settings file was refused or the PDF was not
    // written, with one line saying why on err. Notes of the decode go to err too, and the sheet is still
    // made.
    static int run(const QString& settingsPath, const QString& pdfPath, Profile profile, std::FILE* err);
};

} // namespace kq
