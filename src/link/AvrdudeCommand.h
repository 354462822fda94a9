#pragma once

#include <string>
#include <vector>

namespace kq {

// One avrdude command for the KQ's ATmega1284P:
//   program [-C configFile] -p partno -P port -c programmer [programmerOptions...] [-U operation]
// The macOS profile hands it to Terminal as one quoted command line, the direct link runs it with an
// argument list, and the batch scripts of the windows profile hold the same arguments.
struct AvrdudeCommand {
    std::string program;
    std::string configFile; // empty: no -C, avrdude uses its own configuration
    std::string partno = "m1284p";
    std::string port = "usb";
    std::string programmer = "usbasp";
    std::vector<std::string> programmerOptions; // each one argument, e.g. "-b", "19200"

    // The arguments after the program. An empty operation leaves out -U: avrdude then only connects,
    // reads the chip's signature and ends, which is what a connection test needs.
    std::vector<std::string> arguments(const std::string& operation) const;
    // The same with several operations, which avrdude carries out in order over one connection, stopping
    // at the first that fails.
    std::vector<std::string> arguments(const std::vector<std::string>& operations) const;

    // The command line for a POSIX shell: the program, the configuration file, the operation (which
    // holds a path) and every programmer option that is not a plain word are each one single-quoted
    // argument, so no character of them can split the argument or start another command.
    std::string shellCommandLine(const std::string& operation) const;

    // The -U operations (memory:mode:file:format). avrdude takes the text after the LAST colon as the
    // format, so every operation names it (Intel HEX, "i"): without it a path holding a colon ("C:\...",
    // "a:i") would be cut there.
    static std::string readEeprom(const std::string& file) { return "eeprom:r:" + file + ":i"; }
    static std::string writeEeprom(const std::string& file) { return "eeprom:w:" + file + ":i"; }
    static std::string writeFlash(const std::string& file) { return "flash:w:" + file + ":i"; }
};

// text as one argument of a POSIX shell: in single quotes, each ' written as '\''.
std::string shellQuote(const std::string& text);

// text as the contents of an AppleScript string literal (without the surrounding quotes): backslash and
// double quote escaped, line breaks and tabs written as \n, \r and \t.
std::string appleScriptEscape(const std::string& text);

} // namespace kq
