#include "SettingsLoader.h"

namespace kq {

LoadOutcome loadSettingsImage(HexImage candidate, HexImage& image, EditorDocument& document) {
    LoadOutcome outcome;
    if (auto problem = structuralFaultMessage(candidate)) {
        outcome.status = Status::error(*problem);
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
    return loadSettingsImage(std::move(read.image), image, document);
}

} // namespace kq
