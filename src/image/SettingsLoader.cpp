/*
 * Checks a settings image before it may replace the one in the editor, then decodes it into the
 * document. The file variant reads the image, passes it through the same checks and adds the
 * file's notice, findings and digest. Refusals found by these checks leave the caller's image and
 * document untouched.
 */
#include "SettingsLoader.h"

#include <QFileInfo>

namespace kq {

std::string LoadOutcome::message() const {
    std::string text = notice;
    for (const std::string& m : decode.messages) {
        // Puts a blank line between parts, but none before the first when there is no notice.
        text += (text.empty() ? "" : "\n\n") + m;
    }
    return text;
}

LoadOutcome loadSettingsImage(HexImage candidate, HexImage& image, EditorDocument& document) {
    LoadOutcome outcome;
    if (auto problem = structuralFaultMessage(candidate)) {
        outcome.status = Status::error(*problem);
        return outcome;
    }
    if (isErasedImage(candidate)) {
        outcome.erased = true;
        outcome.status = Status::error(kErasedImageMessage);
        return outcome;
    }
    if (layoutMarker(candidate) == "12") {
        // Filled in by hand because loaddata, which otherwise supplies the decode result, is not
        // reached.
        outcome.decode.refused = true;
        outcome.decode.layout_marker = "12";
        outcome.decode.messages.push_back(kSixBySixMessage);
        outcome.status = Status::error(kSixBySixMessage);
        return outcome;
    }
    // The caller's image is replaced from here on, before the decode runs.
    image = std::move(candidate);
    outcome.decode = loaddata(image, document);
    return outcome;
}

LoadOutcome loadSettingsFile(const std::string& path, HexImage& image, EditorDocument& document) {
    HexReadResult read = read_hex(path);
    if (!read.status.ok()) {
        LoadOutcome outcome;
        outcome.status = read.status;
        return outcome;
    }
    LoadOutcome outcome = loadSettingsImage(std::move(read.image), image, document);
    if (outcome.status.ok()) {
        // The notice must be built before the findings are moved out below.
        outcome.notice =
            loadNotice(QFileInfo(QString::fromStdString(path)).fileName().toStdString(), read.findings);
        outcome.findings = std::move(read.findings);
        outcome.digest = std::move(read.digest);
    }
    if (outcome.erased) {
        outcome.status = Status::error(path + " is the image of an empty (erased) KQ memory and holds no "
                                              "settings. Nothing was changed in the editor.");
    }
    return outcome;
}

} // namespace kq
