// A stand-in for avrdude 7.1 driving a USBasp and a KQ's ATmega1284P, for the device link's tests.
//
// It takes the same arguments (-C, -p, -P, -c, -U memory:mode:file[:format], also none), parses -U as
// avrdude 7.1 does, and prints the same kind of output on standard error, including the progress bars
// avrdude prints when standard error is not a terminal. The unit's memories are files in the folder
// $FAKE_AVRDUDE_DIR: eeprom.bin (4096 bytes) and flash.bin (128 KiB); a missing one reads as erased. Every
// call appends its arguments, one line per call separated by tabs, to calls.log there. The file "-" is
// standard output for a read and standard input for a write, as for avrdude: a read's HEX goes out whole
// before the next operation, and a write reads its input to its end (an input without any data record
// ends the run with avrdude's error before anything is written).
//
// Environment variables that change its behaviour:
//   FAKE_AVRDUDE_FAIL      no-usb | usb-access | no-target | signature | verify | crash | lose-write
//                          (lose-write: the first byte written keeps its old value, and yet the write is
//                          reported written and verified, as by a faulty programmer)
//   FAKE_AVRDUDE_FAIL_FROM the number of the first call (counted in calls.log, from 1) that fails so
//   FAKE_AVRDUDE_DELAY_MS  pause after each "#" of a progress bar (a slow unit)
//   FAKE_AVRDUDE_TRUNCATE  1: a read writes only part of the file, and still ends with status 0 (on
//                          standard output: part of the records, then the end-of-file record)
//   FAKE_AVRDUDE_HOLD_OUTPUT 1: standard output goes out only when the run ends (an avrdude that does
//                          not flush it before it reads its input)
//   FAKE_AVRDUDE_NO_OUTPUT 1: a read writes no file, and still ends with status 0
//   FAKE_AVRDUDE_NOISE     1: prints harmless error and warning lines of an old USBasp
//   FAKE_AVRDUDE_EESAVE    1: a chip erase keeps the EEPROM (the EESAVE fuse)

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kEepromSize = 4096;
constexpr std::size_t kFlashSize = 128 * 1024;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void say(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

int finish(int status) {
    say("\navrdude done.  Thank you.\n\n");
    return status;
}

void bar(const char* header, double seconds) {
    const int delayMs = std::atoi(env("FAKE_AVRDUDE_DELAY_MS").c_str());
    say(std::string("\n") + header + " | ");
    for (int i = 0; i < 50; ++i) {
        say("#");
        if (delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
    }
    char tail[64];
    std::snprintf(tail, sizeof tail, " | 100%% %0.2fs\n\n", seconds);
    say(tail);
}

std::string statePath(const char* name) {
    return env("FAKE_AVRDUDE_DIR") + "/" + name;
}

std::vector<unsigned char> loadMemory(const char* name, std::size_t size) {
    std::vector<unsigned char> memory(size, 0xFF);
    std::ifstream in(statePath(name), std::ios::binary);
    if (in) {
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        std::copy_n(data.begin(), std::min(data.size(), size), memory.begin());
    }
    return memory;
}

bool storeMemory(const char* name, const std::vector<unsigned char>& memory) {
    std::ofstream out(statePath(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
    return static_cast<bool>(out);
}

std::string hexRecord(unsigned address, unsigned type, const unsigned char* data, std::size_t count) {
    char buf[16];
    std::snprintf(buf, sizeof buf, ":%02X%04X%02X", static_cast<unsigned>(count), address & 0xFFFF, type);
    std::string line = buf;
    unsigned sum = static_cast<unsigned>(count) + ((address >> 8) & 0xFF) + (address & 0xFF) + type;
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", data[i]);
        line += buf;
        sum += data[i];
    }
    std::snprintf(buf, sizeof buf, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + buf;
}

// Intel HEX with 32-byte records, as avrdude writes it.
std::string toIntelHex(const std::vector<unsigned char>& memory) {
    std::string text;
    for (std::size_t address = 0; address < memory.size(); address += 32) {
        if (address > 0 && address % 0x10000 == 0) {
            const unsigned char segment[2] = {static_cast<unsigned char>(address >> 24),
                                              static_cast<unsigned char>(address >> 16)};
            text += hexRecord(0, 4, segment, 2);
        }
        text += hexRecord(static_cast<unsigned>(address), 0, memory.data() + address,
                          std::min<std::size_t>(32, memory.size() - address));
    }
    return text + ":00000001FF\n";
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reads the Intel HEX text of `file` into memory, marking in `set` every byte it gives; an error text when
// it is not one. `count` is the number of bytes given.
std::string fromIntelHex(const std::string& text, const std::string& file, std::vector<unsigned char>& memory,
                         std::vector<bool>& set, std::size_t& count) {
    std::istringstream in(text);
    std::string line;
    unsigned base = 0;
    int number = 0;
    count = 0;
    while (std::getline(in, line)) {
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line[0] != ':' || line.size() < 11 || line.size() % 2 == 0) {
            return "invalid record at line " + std::to_string(number) + " of " + file;
        }
        std::vector<unsigned> bytes;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
            const int hi = hexValue(line[i]);
            const int lo = hexValue(line[i + 1]);
            if (hi < 0 || lo < 0) {
                return "invalid record at line " + std::to_string(number) + " of " + file;
            }
            bytes.push_back(static_cast<unsigned>(hi * 16 + lo));
        }
        unsigned sum = 0;
        for (unsigned b : bytes) {
            sum += b;
        }
        if (bytes.size() != bytes[0] + 5u || (sum & 0xFF) != 0) {
            return "checksum mismatch at line " + std::to_string(number) + " of " + file;
        }
        const unsigned type = bytes[3];
        const unsigned address = base + (bytes[1] << 8) + bytes[2];
        if (type == 0) {
            for (unsigned i = 0; i < bytes[0]; ++i) {
                if (address + i >= memory.size()) {
                    return "address 0x" + std::to_string(address + i) + " out of range at line " +
                           std::to_string(number) + " of " + file;
                }
                memory[address + i] = static_cast<unsigned char>(bytes[4 + i]);
                if (!set[address + i]) {
                    set[address + i] = true;
                    ++count;
                }
            }
        } else if (type == 1) {
            break;
        } else if (type == 2) {
            base = ((bytes[4] << 8) + bytes[5]) << 4;
        } else if (type == 4) {
            base = ((bytes[4] << 8) + bytes[5]) << 16;
        }
    }
    return {};
}

bool writeText(const std::string& file, const std::string& text) {
    if (file == "-") {
        std::fputs(text.c_str(), stdout);
        return env("FAKE_AVRDUDE_HOLD_OUTPUT") == "1" || std::fflush(stdout) == 0;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The whole text of an input file, or of standard input for "-"; false when it cannot be opened.
bool readText(const std::string& file, std::string& text) {
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

// How avrdude names a file in its messages.
std::string shownName(const std::string& file, const char* stream) {
    return file == "-" ? stream : file;
}

// Appends the call to calls.log; returns its number, from 1.
int logCall(int argc, char** argv) {
    int calls = 0;
    {
        std::ifstream in(statePath("calls.log"));
        std::string line;
        while (std::getline(in, line)) {
            ++calls;
        }
    }
    std::ofstream log(statePath("calls.log"), std::ios::app);
    for (int i = 1; i < argc; ++i) {
        log << (i > 1 ? "\t" : "") << argv[i];
    }
    log << "\n";
    return calls + 1;
}

struct Operation {
    std::string memory;
    char mode = 0;
    std::string file;
    char format = 'a'; // a: auto (as avrdude: by the file's content), i: Intel HEX, ...
};

// memory:mode:file[:format], read as avrdude 7.1 reads it: the memory up to the first colon (without any
// colon, the whole text is a file to write into flash), one mode letter and a colon, then the file up to
// the LAST colon, after which exactly one format letter must follow. So a path holding a colon needs the
// format: "flash:w:C:\fw.hex" is refused ("invalid file format '\fw.hex'"), and "flash:w:a:i" writes
// the file "a". An error text when avrdude would refuse the operation.
std::string parseOperation(const std::string& text, Operation& op) {
    const std::size_t first = text.find(':');
    if (first == std::string::npos) {
        op.memory = "flash";
        op.mode = 'w';
        op.file = text;
        return {};
    }
    op.memory = text.substr(0, first);
    const char mode = first + 1 < text.size() ? text[first + 1] : '\0';
    if (mode != 'r' && mode != 'w' && mode != 'v') {
        return std::string("invalid I/O mode '") + mode + "' in the -U operation";
    }
    op.mode = mode;
    if (first + 2 >= text.size() || text[first + 2] != ':') {
        return "invalid -U operation: no ':' after the mode";
    }
    const std::string rest = text.substr(first + 3);
    const std::size_t last = rest.rfind(':');
    if (last == std::string::npos) {
        op.file = rest;
        op.format = mode == 'r' ? 'r' : 'a';
        return {};
    }
    op.file = rest.substr(0, last);
    const std::string format = rest.substr(last + 1);
    if (format.size() != 1 || std::string("asiIrembdho").find(format[0]) == std::string::npos) {
        return "invalid file format '" + format + "' in update specifier";
    }
    op.format = format[0];
    return {};
}

int failBeforeConnecting(const std::string& failure) {
    if (failure == "usb-access") {
        say("avrdude warning: cannot open USB device: Permission denied\n");
    }
    if (failure == "no-usb" || failure == "usb-access") {
        say("avrdude error: cannot find USB device with vid=0x16c0 pid=0x5dc vendor='www.fischl.de' "
            "product='USBasp'\navrdude error: unable to open programmer usbasp on port usb\n");
        return finish(1);
    }
    if (failure == "no-target") {
        say("avrdude error: program enable: target does not answer (0x01)\n"
            "avrdude error: initialization failed, rc=-1\n"
            "        - double check the connections and try again\n"
            "        - use -B to set lower the bit clock frequency, e.g. -B 125kHz\n"
            "        - use -F to override this check\n");
        return finish(1);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (env("FAKE_AVRDUDE_HOLD_OUTPUT") == "1") {
        static char held[1 << 20];
        std::setvbuf(stdout, held, _IOFBF, sizeof held);
    }
    if (env("FAKE_AVRDUDE_DIR").empty()) {
        say("fake avrdude: FAKE_AVRDUDE_DIR is not set\n");
        return 2;
    }
    const int call = logCall(argc, argv);

    std::string part;
    std::vector<Operation> operations;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if ((arg == "-C" || arg == "-p" || arg == "-P" || arg == "-c" || arg == "-U") && !hasValue) {
            say("avrdude: option requires an argument -- '" + arg.substr(1) +
                "'\nUsage: avrdude [options]\n");
            return 1;
        }
        if (arg == "-C") {
            const std::string conf = argv[++i];
            if (!std::ifstream(conf)) {
                say("avrdude error: unable to process system wide configuration file " + conf + "\n");
                return 1;
            }
        } else if (arg == "-p") {
            part = argv[++i];
        } else if (arg == "-P" || arg == "-c") {
            ++i;
        } else if (arg == "-U") {
            Operation op;
            const std::string error = parseOperation(argv[++i], op);
            if (!error.empty()) {
                say("avrdude error: " + error + "\navrdude error: unable to parse update operation '" +
                    argv[i] + "'\n");
                return 1;
            }
            if (op.format != 'i' && op.format != 'a') {
                say(std::string("fake avrdude: only Intel HEX files (format 'i') are supported, not '") +
                    op.format + "'\n");
                return 1;
            }
            operations.push_back(op);
        }
    }
    if (part != "m1284p") {
        say("avrdude error: AVR part " + part + " not found\n");
        return 1;
    }

    const int failFrom = std::atoi(env("FAKE_AVRDUDE_FAIL_FROM").c_str());
    const std::string failure = call >= failFrom ? env("FAKE_AVRDUDE_FAIL") : std::string();
    if (env("FAKE_AVRDUDE_NOISE") == "1") {
        say("avrdude warning: cannot set sck period; please check for usbasp firmware update\n"
            "avrdude error: cannot set sck period; please check for usbasp firmware update\n");
    }
    if (const int status = failBeforeConnecting(failure); status != 0) {
        return status;
    }
    say("avrdude: AVR device initialized and ready to accept instructions\n");
    bar("Reading", 0.00);
    if (failure == "signature") {
        say("avrdude error: expected signature for ATmega1284P is 1E 97 05\n"
            "        double check chip or use -F to override this check\n");
        return finish(1);
    }
    say("avrdude: device signature = 0x1e9705 (probably m1284p)\n");
    if (failure == "crash") {
        std::abort();
    }

    std::vector<unsigned char> eeprom = loadMemory("eeprom.bin", kEepromSize);
    std::vector<unsigned char> flash = loadMemory("flash.bin", kFlashSize);
    for (const Operation& op : operations) {
        const bool isEeprom = op.memory == "eeprom";
        if (!isEeprom && op.memory != "flash") {
            say("avrdude error: unknown memory " + op.memory + "\n");
            return finish(1);
        }
        std::vector<unsigned char>& memory = isEeprom ? eeprom : flash;
        if (op.mode == 'r') {
            say("avrdude: reading " + op.memory + " memory ...\n");
            bar("Reading", 0.27);
            say("avrdude: writing output file " + shownName(op.file, "<stdout>") + "\n");
            if (env("FAKE_AVRDUDE_NO_OUTPUT") == "1") {
                continue;
            }
            std::string text = toIntelHex(memory);
            if (env("FAKE_AVRDUDE_TRUNCATE") == "1") {
                text.resize(text.size() / 3);
                if (op.file == "-") {
                    text = text.substr(0, text.rfind('\n') + 1) + ":00000001FF\n";
                }
            }
            if (!writeText(op.file, text)) {
                say("avrdude error: cannot write output file " + op.file + ": " + std::strerror(errno) +
                    "\n");
                return finish(1);
            }
        } else if (op.mode == 'w') {
            // Like avrdude 7.1, writes only the bytes the file gives and leaves the others as they are.
            std::vector<unsigned char> image(memory.size(), 0xFF);
            std::vector<bool> set(memory.size(), false);
            std::size_t size = 0;
            const std::string name = shownName(op.file, "<stdin>");
            std::string text;
            if (!readText(op.file, text)) {
                say("avrdude error: cannot open input file " + op.file + ": " + std::strerror(errno) + "\n");
                return finish(1);
            }
            const std::string error = fromIntelHex(text, name, image, set, size);
            if (!error.empty()) {
                say("avrdude error: " + error + "\n");
                return finish(1);
            }
            if (size == 0) {
                say("avrdude error: no valid record found in Intel Hex file " + name +
                    "\navrdude error: read from file " + name + " failed\n");
                return finish(1);
            }
            say("avrdude: reading input file " + name + " for " + op.memory + "\n         with " +
                std::to_string(size) + " bytes in 1 section\n");
            if (!isEeprom) {
                say("avrdude: erasing chip\n");
                std::fill(flash.begin(), flash.end(), 0xFF);
                if (env("FAKE_AVRDUDE_EESAVE") != "1") {
                    std::fill(eeprom.begin(), eeprom.end(), 0xFF);
                    storeMemory("eeprom.bin", eeprom);
                }
            }
            say("avrdude: writing " + std::to_string(size) + " bytes " + op.memory + " ...\n");
            bar("Writing", 1.23);
            std::size_t first = memory.size();
            for (std::size_t i = 0; i < memory.size(); ++i) {
                if (set[i]) {
                    if (first == memory.size() && failure == "lose-write") {
                        first = i;
                        continue;
                    }
                    memory[i] = image[i];
                    first = std::min(first, i);
                }
            }
            if (failure == "verify" && first < memory.size()) {
                memory[first] ^= 0x5A; // a cell that did not take the new value
            }
            storeMemory(isEeprom ? "eeprom.bin" : "flash.bin", memory);
            say("avrdude: " + std::to_string(size) + " bytes of " + op.memory + " written\n");
            say("avrdude: verifying " + op.memory + " memory against " + name + "\n");
            bar("Reading", 0.27);
            if (failure == "verify") {
                char text[160];
                std::snprintf(text, sizeof text,
                              "avrdude error: verification mismatch, first mismatch at byte 0x%04zx\n"
                              "        0x%02x != 0x%02x\navrdude error: verification mismatch\n",
                              first, memory[first], image[first]);
                say(text);
                return finish(1);
            }
            say("avrdude: " + std::to_string(size) + " bytes of " + op.memory + " verified\n");
        } else {
            say(std::string("avrdude error: unknown operation mode ") + op.mode + "\n");
            return finish(1);
        }
    }
    return finish(0);
}
