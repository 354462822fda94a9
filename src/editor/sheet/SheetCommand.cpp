/*
 * Turns a settings file into a PDF from the command line: it checks the two paths, loads and
 * decodes the settings, builds the sheet and writes it. A step that fails reports on err and
 * returns 1 at once, so the PDF is written only after the settings have loaded.
 */
#include "SheetCommand.h"

#include "StageSheetPdf.h"
#include "image/SettingsLoader.h"
#include "image/StageSheet.h"
#include "model/EditorDocument.h"

#include <QDateTime>
#include <QFileInfo>

namespace kq {

namespace {

void say(std::FILE* err, const QString& path, const std::string& text) {
    std::fprintf(err, "kq-editor: %s: %s\n", qPrintable(path), text.c_str());
}

} // namespace

int SheetCommand::run(const QString& settingsPath, const QString& pdfPath, Profile profile, std::FILE* err) {
    const QFileInfo settings(settingsPath);
    // Canonical paths resolve links and "..", so another spelling of the same file is recognised.
    // They are empty for missing files, and two missing files would compare equal without the
    // exists() tests.
    const QFileInfo pdf(pdfPath);
    // Writing the sheet over the settings would lose them.
    if (pdf.exists() && settings.exists() && pdf.canonicalFilePath() == settings.canonicalFilePath()) {
        say(err, pdfPath, "is the settings file itself; name another file for the sheet.");
        return 1;
    }
    if (settings.isDir()) {
        say(err, settingsPath, "is a folder, not a settings file.");
        return 1;
    }
    HexImage image;
    EditorDocument doc;
    const LoadOutcome outcome = loadSettingsFile(settingsPath.toStdString(), image, doc);
    if (!outcome.status.ok()) {
        say(err, settingsPath, outcome.status.message());
        return 1;
    }
    for (const std::string& message : outcome.decode.messages) {
        say(err, settingsPath, "note: " + message);
    }
    const StageSheet sheet =
        StageSheet::of(doc, settings.fileName().toStdString(), QDateTime::currentDateTime());
    const Status written = StageSheetPdf::write(pdfPath.toStdString(), sheet, profile);
    if (!written.ok()) {
        std::fprintf(err, "kq-editor: %s\n", written.message().c_str());
        return 1;
    }
    return 0;
}

} // namespace kq
