#include "ProgrammerSettings.h"

#include "model/WholeMatch.h"

#include <QDir>
#include <QSettings>

#include <algorithm>

namespace kq {

namespace {

const QString kProgrammerKey = QStringLiteral("programmer/type");
const QString kPortKey = QStringLiteral("programmer/port");
const QString kBaudKey = QStringLiteral("programmer/baud");
const QString kWriteAllKey = QStringLiteral("programmer/writeAllSettings");

bool usable(const std::string& value) {
    return !value.empty() && value.front() != '-' && std::none_of(value.begin(), value.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
}

} // namespace

bool ProgrammerSettings::isSerialPort(const std::string& port) {
    return port.rfind("usb", 0) != 0;
}

ProgrammerSettings ProgrammerSettings::of(const LinkSettings& settings) {
    ProgrammerSettings p;
    p.programmer = settings.programmer;
    p.port = settings.port;
    p.writeAllSettings = settings.writeAllSettings;
    const auto& options = settings.programmerOptions;
    for (std::size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == "-b") {
            p.baudRate = std::atoi(options[i + 1].c_str());
        }
    }
    return p;
}

void ProgrammerSettings::applyTo(LinkSettings& settings) const {
    settings.programmer = programmer;
    settings.port = port;
    settings.writeAllSettings = writeAllSettings;
    auto& options = settings.programmerOptions;
    for (std::size_t i = 0; i + 1 < options.size();) {
        if (options[i] == "-b") {
            options.erase(options.begin() + static_cast<std::ptrdiff_t>(i),
                          options.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else {
            ++i;
        }
    }
    if (baudRate > 0 && isSerialPort(port)) {
        options.insert(options.end(), {"-b", std::to_string(baudRate)});
    }
}

Status ProgrammerSettings::check() const {
    if (!usable(programmer)) {
        return Status::error("The programmer type \"" + programmer +
                             "\" is not one avrdude can take: choose one of the list.");
    }
    if (!usable(port)) {
        return Status::error("The port \"" + port +
                             "\" is not one avrdude can take: choose usb for a USB "
                             "programmer, or a serial port such as /dev/ttyUSB0.");
    }
    if (baudRate != 0 && (baudRate < kLowestBaudRate || baudRate > kHighestBaudRate)) {
        return Status::error("The baud rate must be a number from " + std::to_string(kLowestBaudRate) +
                             " to " + std::to_string(kHighestBaudRate) + ", the rates a serial port takes.");
    }
    return Status::success();
}

std::unique_ptr<QSettings> ProgrammerSettings::openStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("kq-editor"), QStringLiteral("kq-editor"));
}

ProgrammerSettings ProgrammerSettings::load(QSettings& store) {
    ProgrammerSettings p;
    p.programmer = store.value(kProgrammerKey, QString::fromStdString(p.programmer)).toString().toStdString();
    p.port = store.value(kPortKey, QString::fromStdString(p.port)).toString().toStdString();
    p.baudRate = store.value(kBaudKey, 0).toInt();
    p.writeAllSettings = store.value(kWriteAllKey, false).toBool();
    if (!p.check().ok()) {
        return ProgrammerSettings();
    }
    return p;
}

void ProgrammerSettings::save(QSettings& store) const {
    store.setValue(kProgrammerKey, QString::fromStdString(programmer));
    store.setValue(kPortKey, QString::fromStdString(port));
    store.setValue(kBaudKey, baudRate);
    store.setValue(kWriteAllKey, writeAllSettings);
    store.sync();
}

std::vector<ProgrammerType> parseProgrammerList(const std::string& avrdudeOutput) {
    static const WholeMatch entry(R"(\s+([A-Za-z0-9_.+-]+)\s+=\s*(.*?)\s*)");
    std::vector<ProgrammerType> types;
    std::size_t start = 0;
    while (start <= avrdudeOutput.size()) {
        std::size_t end = avrdudeOutput.find('\n', start);
        if (end == std::string::npos) {
            end = avrdudeOutput.size();
        }
        std::string line = avrdudeOutput.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (const auto m = entry.groups(line)) {
            types.push_back({(*m)[1], (*m)[2]});
        }
        start = end + 1;
    }
    return types;
}

QStringList serialPorts(const QString& deviceFolder) {
    const QDir dir(deviceFolder);
    QStringList ports;
    const QStringList patterns{QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*"), QStringLiteral("cu.*")};
    for (const QString& name : dir.entryList(patterns, QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        ports << dir.filePath(name);
    }
    ports.sort();
    return ports;
}

} // namespace kq
