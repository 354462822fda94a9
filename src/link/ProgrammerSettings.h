#pragma once

#include "LinkSettings.h"
#include "image/Status.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace kq {

// The user's choice of programmer for the avrdude the editor runs itself, kept in the program's settings
// (QSettings) between runs: avrdude's -c id, its port, a serial programmer's baud rate, and whether a
// send writes all settings instead of only those that changed.
struct ProgrammerSettings {
    std::string programmer = "usbasp";
    std::string port = "usb";
    int baudRate = 0; // 0: the programmer's own
    // The rates a serial port can be set to (the POSIX terminal rates B50 to B4000000); avrdude takes any
    // number and fails only when it opens the port.
    static constexpr int kLowestBaudRate = 50;
    static constexpr int kHighestBaudRate = 4'000'000;
    bool writeAllSettings = false;

    // The choice as the link settings hold it (a "-b N" among the programmer options).
    static ProgrammerSettings of(const LinkSettings& settings);
    // Puts the choice into link settings: programmer, port, "-b N" for a serial port, whole write.
    void applyTo(LinkSettings& settings) const;

    // An error naming the field when a value cannot be given to avrdude: an id or a port that is empty,
    // begins with "-" or holds white space or control characters.
    Status check() const;

    // A port that is not a USB one is a serial port, which runs at a baud rate.
    static bool isSerialPort(const std::string& port);

    // The program's own settings file (kq-editor/kq-editor.conf in the user's configuration folder).
    static std::unique_ptr<QSettings> openStore();
    // Missing or unusable stored values give the defaults.
    static ProgrammerSettings load(QSettings& store);
    void save(QSettings& store) const;

    friend bool operator==(const ProgrammerSettings&, const ProgrammerSettings&) = default;
};

// One programmer avrdude knows.
struct ProgrammerType {
    std::string id;
    std::string description;
};

// The programmers in the output of `avrdude -c ?` ("  usbasp    = USBasp, http://www.fischl.de/usbasp/"),
// in avrdude's order.
std::vector<ProgrammerType> parseProgrammerList(const std::string& avrdudeOutput);

// The serial ports of programmers in a device folder (/dev): USB serial adapters and Arduinos (ttyUSB*,
// ttyACM*) and macOS's cu.* ports, sorted. (The computer's own ttyS* ports are left out: Linux lists
// dozens that lead nowhere.)
QStringList serialPorts(const QString& deviceFolder = QStringLiteral("/dev"));

} // namespace kq
