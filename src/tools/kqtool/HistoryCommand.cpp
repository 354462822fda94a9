#include "HistoryCommand.h"

#include "KqTool.h"

#include "image/HexFile.h"
#include "link/UnitHistory.h"
#include "link/UnitHistoryDescriber.h"

#include <QCoreApplication>
#include <QDir>

#include <optional>

namespace kq {

int HistoryCommand::run(const std::vector<std::string>& args) {
    std::optional<std::string> folder;
    std::optional<std::string> output;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--folder" || arg == "-o" || arg == "--output";
        if (!takesValue) {
            if (!arg.empty() && arg[0] == '-') {
                return usageError("history: unknown option '" + arg + "'");
            }
            operands.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            return usageError("history: option '" + arg + "' needs a value");
        }
        (arg == "--folder" ? folder : output) = args[++i];
    }
    if (operands.size() > 1) {
        return usageError("history: expected at most one entry, got " + std::to_string(operands.size()));
    }
    if (operands.empty() && output) {
        return usageError("history: -o needs the entry to write (its number in the list)");
    }
    if (!operands.empty() && !output) {
        return usageError("history: the output file is missing (-o OUT.hex)");
    }

    // The editor's data place, whatever program asks for it.
    QCoreApplication::setApplicationName(QStringLiteral("kq-editor"));
    const UnitHistory history(folder ? QString::fromStdString(*folder) : UnitHistory::defaultFolder());
    const std::vector<UnitHistoryEntry> entries = history.entries();

    if (operands.empty()) {
        UnitHistoryDescriber describer(entries);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const UnitHistoryDescription description = describer.next();
            m_out << i + 1 << "\t"
                  << entries[i].time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() << "\t"
                  << UnitHistory::reasonWords(entries[i].reason).toStdString() << "\t"
                  << description.model.toStdString() << "\t" << description.change.toStdString() << "\t"
                  << entries[i].fileName().toStdString() << "\n";
        }
        return KqTool::kDone;
    }

    const std::string& wanted = operands.front();
    const UnitHistoryEntry* chosen = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (wanted == std::to_string(i + 1) || wanted == entries[i].fileName().toStdString()) {
            chosen = &entries[i];
        }
    }
    if (chosen == nullptr) {
        return refuse("history: no entry " + wanted + " in " +
                      QDir::toNativeSeparators(history.folder()).toStdString() + " (" +
                      std::to_string(entries.size()) + (entries.size() == 1 ? " entry)" : " entries)"));
    }
    const HexReadResult read = read_hex(chosen->path.toStdString());
    if (!read.status.ok()) {
        return refuse(read.status.message());
    }
    const Status written = write_hex_checksummed(read.image, *output);
    if (!written.ok()) {
        return refuse(written.message());
    }
    return KqTool::kDone;
}

int HistoryCommand::usageError(const std::string& reason) {
    m_err << "kqtool: " << reason << "\n"
          << "Run 'kqtool --help' for the commands, the settings JSON and the exit codes.\n";
    return KqTool::kUsage;
}

int HistoryCommand::refuse(const std::string& reason) {
    m_err << "kqtool: " << reason << "\n";
    return KqTool::kRefused;
}

} // namespace kq
