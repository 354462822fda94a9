#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An STK500 (protocol version 1) programmer with an ATmega1284P behind it, as avrdude's "stk500v1"
// programmer talks to it: commands come in as bytes, answers go out as bytes. The chip's EEPROM and flash
// are kept in files, written through at once, so another process can check them while the emulator runs.
class Stk500Device {
  public:
    enum class Failure {
        None,
        Silent,        // the programmer never answers (unplugged, wrong port)
        NoTarget,      // the programmer answers, the chip does not enter programming mode
        CorruptEeprom, // EEPROM pages are stored with one bit flipped (a failing write)
    };

    static constexpr std::size_t kEepromSize = 4096;
    static constexpr std::size_t kFlashSize = 128 * 1024;

    Stk500Device(std::string eepromPath, std::string flashPath, Failure failure);

    // Loads the memory files (a missing or short one reads as erased). False with `error` set when a
    // file cannot be read or made.
    bool open(std::string& error);

    // Takes bytes from avrdude and returns the answer to every command they complete.
    std::vector<std::uint8_t> receive(const std::uint8_t* data, std::size_t size);

    void setSignature(const std::uint8_t signature[3]);
    void setHighFuse(std::uint8_t value) { m_hfuse = value; }

    // The programmer is unplugged after it has handled that many page writes or page reads (0: never):
    // vanished() then tells the emulator to end, which closes its port.
    void setVanishAfter(int pageWrites, int pageReads) {
        m_vanishWrites = pageWrites;
        m_vanishReads = pageReads;
    }
    bool vanished() const {
        return (m_vanishWrites > 0 && m_pageWrites >= m_vanishWrites) ||
               (m_vanishReads > 0 && m_pageReads >= m_vanishReads);
    }

    // One line per command handled, for following a session.
    void setTrace(bool on) { m_trace = on; }

    // How long the unit takes per EEPROM byte written and read, in milliseconds: the programmer's answer
    // waits that long. Defaults close to a USBasp: 9.6 ms a byte written (about 40 s for the whole
    // EEPROM), the whole EEPROM read in about 1.5 s. Zero for both: answers at once.
    void setEepromTiming(double writeMsPerByte, double readMsPerByte);
    static constexpr double kUsbaspWriteMsPerByte = 9.6;
    static constexpr double kUsbaspReadMsPerByte = 1500.0 / kEepromSize;

  private:
    // The whole command at the front of the input, or 0 while it is incomplete.
    std::size_t commandLength() const;
    void handle(const std::uint8_t* command, std::size_t length, std::vector<std::uint8_t>& out);
    std::uint8_t universal(const std::uint8_t* isp);
    void chipErase();
    bool store(std::vector<std::uint8_t>& memory, const std::string& path, std::size_t address,
               const std::uint8_t* data, std::size_t size);
    std::size_t byteAddress(char memtype) const;
    // Waits as long as the unit takes to write or read `bytes` EEPROM bytes.
    void spend(double msPerByte, std::size_t bytes);

    std::string m_eepromPath;
    std::string m_flashPath;
    Failure m_failure;
    std::vector<std::uint8_t> m_eeprom;
    std::vector<std::uint8_t> m_flash;
    std::vector<std::uint8_t> m_input;
    std::vector<std::uint8_t> m_pageBuffer; // the chip's page buffer for ISP page loads
    std::uint8_t m_signature[3] = {0x1E, 0x97, 0x05};
    std::uint8_t m_lfuse = 0x62;
    std::uint8_t m_hfuse = 0x99; // EESAVE not programmed: a chip erase clears the EEPROM too
    std::uint8_t m_efuse = 0xFF;
    std::uint8_t m_lock = 0xFF;
    std::uint8_t m_extendedAddress = 0;
    std::uint16_t m_address = 0; // as LOAD_ADDRESS gave it: flash words, EEPROM bytes
    bool m_trace = false;
    int m_vanishWrites = 0;
    int m_vanishReads = 0;
    int m_pageWrites = 0;
    int m_pageReads = 0;
    double m_writeMsPerByte = kUsbaspWriteMsPerByte;
    double m_readMsPerByte = kUsbaspReadMsPerByte;
    // When the unit's EEPROM work of the running transfer is done, by the timing model.
    std::chrono::steady_clock::time_point m_due;
};
