#include "AvrdudeCommand.h"

namespace kq {

namespace {

// Arguments that a shell passes through unchanged need no quotes (keeps the fixed ones readable).
bool isPlainWord(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '/' || c == ':';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::string shellWord(const std::string& text) {
    return isPlainWord(text) ? text : shellQuote(text);
}

} // namespace

std::vector<std::string> AvrdudeCommand::arguments(const std::string& operation) const {
    return arguments(operation.empty() ? std::vector<std::string>{} : std::vector<std::string>{operation});
}

std::vector<std::string> AvrdudeCommand::arguments(const std::vector<std::string>& operations) const {
    std::vector<std::string> args;
    if (!configFile.empty()) {
        args.insert(args.end(), {"-C", configFile});
    }
    args.insert(args.end(), {"-p", partno, "-P", port, "-c", programmer});
    args.insert(args.end(), programmerOptions.begin(), programmerOptions.end());
    for (const std::string& operation : operations) {
        args.insert(args.end(), {"-U", operation});
    }
    return args;
}

std::string AvrdudeCommand::shellCommandLine(const std::string& operation) const {
    std::string line = shellQuote(program);
    if (!configFile.empty()) {
        line += " -C " + shellQuote(configFile);
    }
    line += " -p " + shellWord(partno) + " -P " + shellWord(port) + " -c " + shellWord(programmer);
    for (const std::string& option : programmerOptions) {
        line += " " + shellWord(option);
    }
    if (!operation.empty()) {
        line += " -U " + shellQuote(operation);
    }
    return line;
}

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string appleScriptEscape(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '"':
            escaped += "\\\"";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace kq
