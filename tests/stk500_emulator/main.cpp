// An emulated STK500v1 programmer with a KQ's ATmega1284P behind it, on a pseudo-terminal, so that the real
// avrdude can read and write the unit in tests:
//
//   stk500_emulator --eeprom eeprom.bin --flash flash.bin [options]
//   avrdude -p m1284p -c stk500v1 -P <the printed port> -U eeprom:r:temp.hex:i
//
// It prints the port (the pseudo-terminal's slave path) as the first line on standard output, and serves
// any number of avrdude runs one after the other until it is stopped or its standard input ends.
// The memory files hold the chip's 4096 EEPROM bytes and 128 KiB of flash; a missing one is made erased.
//
// Options:
//   --port-file FILE  also writes the port into FILE (whole, once it can be opened)
//   --fail MODE       silent: never answers; no-target: the chip does not enter programming mode;
//                     corrupt-eeprom: EEPROM pages are stored with one bit flipped
//   --signature HEX   the chip's three signature bytes (default 1E9705, the ATmega1284P)
//   --eesave          the EESAVE fuse is programmed: a chip erase keeps the EEPROM
//   --delay-ms N      waits N milliseconds before answering each read from the port (a slow unit)
//   --timing MODE     usbasp (default): writing an EEPROM byte takes 9.6 ms and reading the whole EEPROM
//                     about 1.5 s, as through a USBasp; off: the unit answers at once
//   --write-ms X      milliseconds per EEPROM byte written (with the timing on)
//   --read-ms X       milliseconds per EEPROM byte read (with the timing on)
//   --vanish-after-writes N, --vanish-after-reads N
//                     the programmer is unplugged once it has answered N page writes (or page reads): the
//                     emulator ends, and its port closes under avrdude
//   --trace           prints every command on standard error

#include "Stk500Device.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

int usage(const char* message) {
    std::fprintf(
        stderr,
        "stk500_emulator: %s\n"
        "usage: stk500_emulator --eeprom FILE --flash FILE [--port-file FILE]\n"
        "       [--fail silent|no-target|corrupt-eeprom] [--signature HEX] [--eesave] [--delay-ms N]\n"
        "       [--timing usbasp|off] [--write-ms X] [--read-ms X]\n"
        "       [--vanish-after-writes N] [--vanish-after-reads N] [--trace]\n",
        message);
    return 2;
}

bool parseSignature(const std::string& text, std::uint8_t signature[3]) {
    if (text.size() != 6) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        const std::string pair = text.substr(static_cast<std::size_t>(i) * 2, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (end == nullptr || *end != '\0') {
            return false;
        }
        signature[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

bool parseMs(const char* text, double& ms) {
    char* end = nullptr;
    ms = std::strtod(text, &end);
    return end != text && *end == '\0' && ms >= 0;
}

bool writePortFile(const std::string& path, const std::string& port) {
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << port << '\n';
        if (!out.flush()) {
            return false;
        }
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            pollfd wait{fd, POLLOUT, 0};
            ::poll(&wait, 1, 1000);
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string eepromPath;
    std::string flashPath;
    std::string portFile;
    Stk500Device::Failure failure = Stk500Device::Failure::None;
    std::uint8_t signature[3] = {0x1E, 0x97, 0x05};
    bool eesave = false;
    bool trace = false;
    long delayMs = 0;
    long vanishWrites = 0;
    long vanishReads = 0;
    bool timing = true;
    double writeMs = Stk500Device::kUsbaspWriteMsPerByte;
    double readMs = Stk500Device::kUsbaspReadMsPerByte;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--eeprom" && hasValue) {
            eepromPath = argv[++i];
        } else if (arg == "--flash" && hasValue) {
            flashPath = argv[++i];
        } else if (arg == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else if (arg == "--fail" && hasValue) {
            const std::string mode = argv[++i];
            if (mode == "silent") {
                failure = Stk500Device::Failure::Silent;
            } else if (mode == "no-target") {
                failure = Stk500Device::Failure::NoTarget;
            } else if (mode == "corrupt-eeprom") {
                failure = Stk500Device::Failure::CorruptEeprom;
            } else {
                return usage("unknown failure mode");
            }
        } else if (arg == "--signature" && hasValue) {
            if (!parseSignature(argv[++i], signature)) {
                return usage("the signature is three bytes in hex, like 1E9705");
            }
        } else if (arg == "--eesave") {
            eesave = true;
        } else if (arg == "--delay-ms" && hasValue) {
            char* end = nullptr;
            delayMs = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || delayMs < 0) {
                return usage("--delay-ms takes a number of milliseconds");
            }
        } else if (arg == "--timing" && hasValue) {
            const std::string mode = argv[++i];
            if (mode != "usbasp" && mode != "off") {
                return usage("--timing is usbasp or off");
            }
            timing = mode == "usbasp";
        } else if (arg == "--write-ms" && hasValue) {
            if (!parseMs(argv[++i], writeMs)) {
                return usage("--write-ms takes a number of milliseconds");
            }
        } else if (arg == "--read-ms" && hasValue) {
            if (!parseMs(argv[++i], readMs)) {
                return usage("--read-ms takes a number of milliseconds");
            }
        } else if ((arg == "--vanish-after-writes" || arg == "--vanish-after-reads") && hasValue) {
            char* end = nullptr;
            const long count = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || count < 1) {
                return usage("--vanish-after-writes and --vanish-after-reads take a number of pages");
            }
            (arg == "--vanish-after-writes" ? vanishWrites : vanishReads) = count;
        } else if (arg == "--trace") {
            trace = true;
        } else {
            return usage(("unknown or incomplete option " + arg).c_str());
        }
    }
    if (eepromPath.empty() || flashPath.empty()) {
        return usage("--eeprom and --flash are needed");
    }

    Stk500Device device(eepromPath, flashPath, failure);
    device.setSignature(signature);
    if (eesave) {
        device.setHighFuse(0x91);
    }
    device.setTrace(trace);
    device.setVanishAfter(static_cast<int>(vanishWrites), static_cast<int>(vanishReads));
    device.setEepromTiming(timing ? writeMs : 0, timing ? readMs : 0);
    std::string error;
    if (!device.open(error)) {
        std::fprintf(stderr, "stk500_emulator: %s\n", error.c_str());
        return 1;
    }

    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "stk500_emulator: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // Raw bytes both ways until avrdude sets the line up itself. The emulator keeps the slave side open, so
    // the port lives on between avrdude runs.
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);

    std::printf("%s\n", name);
    std::fflush(stdout);
    if (!portFile.empty() && !writePortFile(portFile, name)) {
        std::fprintf(stderr, "stk500_emulator: cannot write %s\n", portFile.c_str());
        return 1;
    }

    std::uint8_t buffer[4096];
    for (;;) {
        pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::fprintf(stderr, "stk500_emulator: poll: %s\n", std::strerror(errno));
            return 1;
        }
        if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                return 0;
            }
        }
        if ((fds[0].revents & POLLIN) != 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (n <= 0) {
                std::fprintf(stderr, "stk500_emulator: port closed\n");
                return 1;
            }
            if (delayMs > 0) {
                ::usleep(static_cast<useconds_t>(delayMs) * 1000);
            }
            if (!writeAll(master, device.receive(buffer, static_cast<std::size_t>(n)))) {
                std::fprintf(stderr, "stk500_emulator: cannot answer: %s\n", std::strerror(errno));
                return 1;
            }
            if (device.vanished()) {
                return 0;
            }
        }
    }
}
