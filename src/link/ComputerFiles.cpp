#include "ComputerFiles.h"

#include "image/HexFile.h"
#include "model/EditorDocument.h"

#include <QFileInfo>

namespace kq {

std::string hexSaveName(const std::string& chosen) {
    constexpr std::string_view suffix = ".hex";
    if (chosen.size() >= suffix.size() &&
        chosen.compare(chosen.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return chosen;
    }
    return chosen + std::string(suffix);
}

std::string loadedFilenameAfterLoad(const std::string& path, Profile profile) {
    if (profile == Profile::Windows) {
        return path;
    }
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

LoadOutcome loadFromComputer(const std::string& path, Profile profile, HexImage& image,
                             EditorDocument& document) {
    LoadOutcome outcome = loadSettingsFile(path, image, document);
    if (outcome.status.ok()) {
        document.loaded_filename = loadedFilenameAfterLoad(path, profile);
    }
    return outcome;
}

SaveOutcome saveToComputer(const std::string& chosen, const HexImage& image, EditorDocument& document) {
    SaveOutcome outcome;
    if (chosen.empty()) {
        outcome.status = Status::error("No file name was given; nothing was saved.");
        return outcome;
    }
    outcome.path = hexSaveName(chosen);
    outcome.status = write_hex_checksummed(image, outcome.path);
    if (outcome.status.ok()) {
        document.loaded_filename = outcome.path;
        outcome.stamp = FileStamp::written(outcome.path, image.toChecksummedText(nativeLineEnd()));
    }
    return outcome;
}

} // namespace kq
