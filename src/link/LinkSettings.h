#pragma once

#include "HostSystem.h"
#include "model/Profile.h"

#include <string>
#include <vector>

namespace kq {

// Where the device link finds avrdude and exchanges files, and how long it waits. LinkSettings::forProfile
// gives the values of the running program; tests change them.
struct LinkSettings {
    // The folder that holds the program file. avrdude and avrdude.conf are looked for in its avr/bin/.
    std::string programDir;
    // The folder of the transfer file temp.hex: the user's Documents folder (path_kq) on the macOS
    // profile; the current folder on the windows profile on Windows, where the batch scripts also run in
    // it; the user's cache folder of the program on other systems.
    std::string transferFolder;
    // Where a firmware update saves the unit's settings first (the user's Documents folder).
    std::string backupFolder;

    // avrdude run by the editor itself. An empty program means avr/bin/avrdude beside the program when
    // it is there, else "avrdude" from the PATH; an empty configuration file means avr/bin/avrdude.conf
    // beside the program when it is there, else avrdude's own.
    std::string avrdudeProgram;
    std::string avrdudeConfig;
    std::string partno = "m1284p";
    std::string port = "usb";
    std::string programmer = "usbasp";
    // Further avrdude options for the programmer, placed after -c: a serial programmer's baud rate
    // ({"-b", "19200"} for an Arduino as ISP), or its extended parameters ({"-x", "attempts=1"}).
    std::vector<std::string> programmerOptions;

    // A send writes every byte of the settings instead of only those that differ from the unit's. Only
    // the direct link (avrdude run by the editor) can send changes only; the batch scripts and the
    // Terminal always write the whole image.
    bool writeAllSettings = false;

    // Longest time avrdude may take before it is stopped, by operation.
    int readTimeoutMs = 120'000;
    int sendTimeoutMs = 300'000;
    int firmwareTimeoutMs = 900'000;
    int testTimeoutMs = 60'000;
    // avrdude prints its progress steadily while it works: when nothing new has come from it for this long,
    // the programmer is taken for one that stopped answering, and avrdude is stopped. The chip erase of a
    // firmware update prints nothing until it is done, and may take longer.
    int stallTimeoutMs = 15'000;
    int eraseStallTimeoutMs = 45'000;
    // A send: how long after avrdude said it wrote its read the read may take to arrive on its output
    // before avrdude is taken for one that keeps its output back until it ends.
    int outputGraceMs = 2'000;

    // Windows batch scripts: how long and how often the editor looks for the transfer file of a read.
    int transferWaitMs = 60'000;
    int transferPollMs = 250;

    // The folder avrdude and its configuration lie in on macOS: path_avr.
    std::string path_avr() const { return programDir + "/avr/bin/"; }

    // The values of the running program (needs a QCoreApplication).
    static LinkSettings forProfile(Profile profile);
    // transferFolder for a profile on a host system (a cache folder is made when missing).
    static std::string transferFolderFor(Profile profile, HostSystem host);
};

} // namespace kq
