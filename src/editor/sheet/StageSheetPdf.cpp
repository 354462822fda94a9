/*
 * Draws the stage sheet into a PDF held in memory and only then hands the finished bytes to the
 * save helper.
 */
#include "StageSheetPdf.h"

#include "StageSheetPainter.h"
#include "image/SaveFile.h"
#include "model/Identity.h"

#include <QBuffer>
#include <QPdfWriter>

namespace kq {

QByteArray StageSheetPdf::render(const StageSheet& sheet, Profile profile) {
    QByteArray bytes;
    {
        // This block destroys the writer, then the buffer, before bytes is returned, so nothing is
        // still writing into the array.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("KQ stage sheet: %1").arg(QString::fromStdString(sheet.source)));
        writer.setCreator(QString::fromStdString(titel()));
        const StageSheetPainter painter(sheet, profile);
        painter.prepare(writer);
        if (!painter.paint(writer)) {
            return {};
        }
    }
    return bytes;
}

Status StageSheetPdf::write(const std::string& path, const StageSheet& sheet, Profile profile) {
    const QByteArray bytes = render(sheet, profile);
    // Empty bytes mean painting failed, so the save helper is not called and path stays untouched.
    if (bytes.isEmpty()) {
        return Status::error("The stage sheet could not be drawn; nothing was written to " + path + ".");
    }
    return SaveFile::write(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace kq
