#include "SettingsLoader.h"

namespace kq {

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
        outcome.decode.refused = true;
        outcome.decode.layout_marker = "12";
        outcome.decode.messages.push_back(kSixBySixMessage);
        outcome.status = Status::error(kSixBySixMessage);
        return outcome;
    }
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
    if (outcome.erased) {
        outcome.status = Status::error(path + " is the image of an empty (erased) KQ memory and holds no "
                                              "settings. Nothing was changed in the editor.");
    }
    return outcome;
}

} // namespace kq
