#include "CommandWords.h"

#include "Catalogue.h"
#include "CommandShape.h"
#include "CommandTypes.h"

#include <cstring>
#include <variant>

namespace kq {

namespace {

// The caption of a code in a list; "<what> <code>" when the list lacks it or captions it with nothing.
std::string captionIn(const ChoiceList& list, int code, const char* what) {
    const auto name = getName(list, code);
    if (const auto* caption = std::get_if<std::string>(&name); caption != nullptr && !caption->empty()) {
        return *caption;
    }
    return std::string(what) + " " + std::to_string(code);
}

std::string colourName(int index) {
    const auto& names = catalogue::kleuren();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)]
                                                                : "colour " + std::to_string(index);
}

bool bareCaption(const char* caption) {
    return std::strcmp(caption, "cc") == 0 || std::strcmp(caption, "pc") == 0 ||
           std::strcmp(caption, "#") == 0;
}

} // namespace

std::string commandWords(const Cmd& command, bool isrz2x) {
    if (command.type == TYPE_NONE) {
        return "none";
    }
    std::string words = captionIn(catalogue::commandTypes(), command.type, "type");
    const auto add = [&words](const std::string& part) {
        if (!part.empty()) {
            words += " " + part;
        }
    };
    const CommandShape shape = commandShape(command.type, isrz2x);
    if (shape.cc == ValueShow::Shown) {
        add(bareCaption(shape.ccCaption) ? std::to_string(command.cc)
                                         : std::string(shape.ccCaption) + " " + std::to_string(command.cc));
    }
    if (shape.ch == ValueShow::Shown) {
        add(std::string(shape.chCaption) + " " + std::to_string(command.ch));
    }
    switch (shape.chooser) {
    case ValueChooser::None:
        break;
    case ValueChooser::Colour:
        add(colourName(command.cc));
        break;
    case ValueChooser::Block:
        add(captionIn(catalogue::afx(), command.cc, "block"));
        break;
    case ValueChooser::BlockChannel:
        add(captionIn(catalogue::afx(), command.cc, "block"));
        if (command.ch != 0) {
            add(captionIn(catalogue::channels(), command.ch, "channel"));
        }
        break;
    case ValueChooser::BlockBlockChannel:
        add(captionIn(catalogue::afx(), command.cc, "block"));
        if (command.ch != 0) {
            add(captionIn(catalogue::blockChannels(), command.ch, "channel"));
        }
        break;
    case ValueChooser::Looper:
        add(captionIn(*catalogue::looperList(command.type), command.cc, "action"));
        break;
    case ValueChooser::Stomp:
        add(captionIn(catalogue::stomps(), command.cc, "stomp"));
        break;
    }
    return words;
}

} // namespace kq
