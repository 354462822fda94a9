/*
 * Plays an STK500 version 1 programmer with an AVR chip attached, as a byte stream in and a byte
 * stream out. receive() collects input, commandLength() finds where a command ends, and handle()
 * carries it out and appends the answer. Flash and EEPROM live in memory, and the matching file is
 * rewritten after each store or erase. open() has to run before any command, or the first write
 * would replace an existing file with mostly blank memory. Page commands use the address left by
 * the last load address command, while a Failure value selects the fault to act out.
 */
#include "Stk500Device.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

namespace {

// STK500 protocol version 1 (Atmel application note AVR061).
enum : std::uint8_t {
    Resp_STK_OK = 0x10,
    Resp_STK_FAILED = 0x11,
    Resp_STK_UNKNOWN = 0x12,
    Resp_STK_NODEVICE = 0x13,
    Resp_STK_INSYNC = 0x14,
    Resp_STK_NOSYNC = 0x15,
    Sync_CRC_EOP = 0x20,

    Cmnd_STK_GET_SYNC = 0x30,
    Cmnd_STK_GET_SIGN_ON = 0x31,
    Cmnd_STK_SET_PARAMETER = 0x40,
    Cmnd_STK_GET_PARAMETER = 0x41,
    Cmnd_STK_SET_DEVICE = 0x42,
    Cmnd_STK_SET_DEVICE_EXT = 0x45,
    Cmnd_STK_ENTER_PROGMODE = 0x50,
    Cmnd_STK_LEAVE_PROGMODE = 0x51,
    Cmnd_STK_CHIP_ERASE = 0x52,
    Cmnd_STK_CHECK_AUTOINC = 0x53,
    Cmnd_STK_LOAD_ADDRESS = 0x55,
    Cmnd_STK_UNIVERSAL = 0x56,
    Cmnd_STK_PROG_FLASH = 0x60,
    Cmnd_STK_PROG_DATA = 0x61,
    Cmnd_STK_PROG_FUSE = 0x62,
    Cmnd_STK_PROG_LOCK = 0x63,
    Cmnd_STK_PROG_PAGE = 0x64,
    Cmnd_STK_PROG_FUSE_EXT = 0x65,
    Cmnd_STK_READ_FLASH = 0x70,
    Cmnd_STK_READ_DATA = 0x71,
    Cmnd_STK_READ_FUSE = 0x72,
    Cmnd_STK_READ_LOCK = 0x73,
    Cmnd_STK_READ_PAGE = 0x74,
    Cmnd_STK_READ_SIGN = 0x75,
    Cmnd_STK_READ_OSCCAL = 0x76,
    Cmnd_STK_READ_FUSE_EXT = 0x77,
    Cmnd_STK_READ_OSCCAL_EXT = 0x78,

    Parm_STK_HW_VER = 0x80,
    Parm_STK_SW_MAJOR = 0x81,
    Parm_STK_SW_MINOR = 0x82,
    Parm_STK_VTARGET = 0x84,
    Parm_STK_VADJUST = 0x85,
    Parm_STK_OSC_PSCALE = 0x86,
    Parm_STK_OSC_CMATCH = 0x87,
    Parm_STK_SCK_DURATION = 0x89,
    Parm_STK_TOPCARD_DETECT = 0x98,
};

// The largest page the programmer's buffer takes.
constexpr std::size_t kMaxBlock = 256;
// 256 bytes are 128 words, which is why the ISP code masks word addresses with 0x7F.
constexpr std::size_t kFlashPageBytes = 256;
// This must stay a power of two, because kEepromPageBytes - 1 is used as a bit mask.
constexpr std::size_t kEepromPageBytes = 8;
// The one answer to both calibration commands and to the matching ISP instruction.
constexpr std::uint8_t kCalibration = 0xA7;

// Copies the file over the start of the memory. A shorter file leaves the rest as it was, so 100
// bytes fill places 0 to 99, and a longer one is cut off. If the file cannot be opened, one is
// made from the memory's present contents, and error is set only when that fails too.
bool loadFile(const std::string& path, std::vector<std::uint8_t>& memory, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        std::copy_n(bytes.begin(), std::min(bytes.size(), memory.size()), memory.begin());
        return true;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
    if (!out) {
        error = "cannot read or make " + path;
        return false;
    }
    return true;
}

// Writes the whole memory each time. The flush comes before the result is taken, so that an error
// in writing out buffered data is part of it.
bool saveFile(const std::string& path, const std::vector<std::uint8_t>& memory) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

// 0xFF is what erased flash and EEPROM read as, so the chip starts blank. The paths are only kept
// here; no file is touched before open().
Stk500Device::Stk500Device(std::string eepromPath, std::string flashPath, Failure failure)
    : m_eepromPath(std::move(eepromPath)), m_flashPath(std::move(flashPath)), m_failure(failure),
      m_eeprom(kEepromSize, 0xFF), m_flash(kFlashSize, 0xFF), m_pageBuffer(kFlashPageBytes, 0xFF) {}

// The EEPROM comes first, and if it fails the flash file is neither read nor made, so error speaks
// of the first failure.
bool Stk500Device::open(std::string& error) {
    return loadFile(m_eepromPath, m_eeprom, error) && loadFile(m_flashPath, m_flash, error);
}

// Negative times become 0, which spend() takes as no delay.
void Stk500Device::setEepromTiming(double writeMsPerByte, double readMsPerByte) {
    m_writeMsPerByte = std::max(0.0, writeMsPerByte);
    m_readMsPerByte = std::max(0.0, readMsPerByte);
}

// The unit's time runs on a clock of its own: the time the bytes took to come over the port counts as part of
// it, as on a real programmer, whose time per byte includes its USB transfers. A pause of the host (between
// avrdude runs) is not banked.
void Stk500Device::spend(double msPerByte, std::size_t bytes) {
    const double ms = msPerByte * static_cast<double>(bytes);
    if (ms <= 0) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A due time up to 50 ms in the past is kept, so time already used is set off: if it lies 20
    // ms back and the work takes 32 ms, the wait is 12 ms. An older one is moved to now, and the
    // full 32 ms are waited.
    if (now - m_due > std::chrono::milliseconds(50)) {
        m_due = now;
    }
    m_due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(ms));
    // Returns at once if the due time has already passed, and m_due stays the base for the next
    // call.
    std::this_thread::sleep_until(m_due);
}

// The parameter is really a pointer, so the caller must provide three readable bytes.
void Stk500Device::setSignature(const std::uint8_t signature[3]) {
    std::copy_n(signature, 3, m_signature);
}

// Input may arrive cut at any place. Complete commands are answered in order in one result, and an
// incomplete one waits in m_input for the next call. In the Silent case the bytes are dropped
// without being stored.
std::vector<std::uint8_t> Stk500Device::receive(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    if (m_failure == Failure::Silent) {
        return out;
    }
    m_input.insert(m_input.end(), data, data + size);
    while (!m_input.empty()) {
        const std::size_t length = commandLength();
        if (length == 0) {
            break;
        }
        // The marker is looked for only at the place where the command should end, so data bytes
        // that happen to be 0x20 do not end it early.
        if (m_input[length - 1] != Sync_CRC_EOP) {
            // A command without its end marker: the programmer is out of step with avrdude.
            if (m_trace) {
                std::fprintf(stderr, "stk500: %02X without end marker\n", m_input[0]);
            }
            out.push_back(Resp_STK_NOSYNC);
        } else {
            handle(m_input.data(), length, out);
        }
        // handle() reads straight from m_input, so the bytes may go only after it returns. The
        // full expected length goes even without a marker: 30 31 gives one NOSYNC and both bytes
        // are dropped.
        m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return out;
}

// Gives the total length, counting the command byte and the end marker, or 0 while bytes are still
// to come. It reads m_input[0], so the input must not be empty.
std::size_t Stk500Device::commandLength() const {
    const std::size_t have = m_input.size();
    auto needs = [have](std::size_t length) { return have >= length ? length : 0; };
    switch (m_input[0]) {
    case Cmnd_STK_GET_SYNC:
    case Cmnd_STK_GET_SIGN_ON:
    case Cmnd_STK_ENTER_PROGMODE:
    case Cmnd_STK_LEAVE_PROGMODE:
    case Cmnd_STK_CHIP_ERASE:
    case Cmnd_STK_CHECK_AUTOINC:
    case Cmnd_STK_READ_FLASH:
    case Cmnd_STK_READ_DATA:
    case Cmnd_STK_READ_FUSE:
    case Cmnd_STK_READ_LOCK:
    case Cmnd_STK_READ_SIGN:
    case Cmnd_STK_READ_OSCCAL:
    case Cmnd_STK_READ_FUSE_EXT:
        return needs(2);
    case Cmnd_STK_GET_PARAMETER:
    case Cmnd_STK_PROG_DATA:
    case Cmnd_STK_PROG_LOCK:
    case Cmnd_STK_READ_OSCCAL_EXT:
        return needs(3);
    case Cmnd_STK_SET_PARAMETER:
    case Cmnd_STK_LOAD_ADDRESS:
    case Cmnd_STK_PROG_FLASH:
    case Cmnd_STK_PROG_FUSE:
        return needs(4);
    case Cmnd_STK_PROG_FUSE_EXT:
    case Cmnd_STK_READ_PAGE:
        return needs(5);
    case Cmnd_STK_UNIVERSAL:
        return needs(6);
    case Cmnd_STK_SET_DEVICE:
        return needs(22);
    // The second byte must have arrived before it can be read. With a count of 5 the total is 7:
    // the command byte, five counted bytes and the end marker.
    case Cmnd_STK_SET_DEVICE_EXT:
        // The count after the command byte includes itself.
        return have >= 2 ? needs(std::size_t{m_input[1]} + 2) : 0;
    case Cmnd_STK_PROG_PAGE:
        if (have < 3) {
            return 0;
        }
        // The size is sent high byte first, and the 5 stands for the command byte, two size bytes,
        // memory type and end marker, so a page of 8 bytes makes 13. Sizes beyond the buffer are
        // still waited for here, so that handle() can refuse them with the stream in step.
        return needs(5 + ((std::size_t{m_input[1]} << 8) | m_input[2]));
    default:
        // Unknown: the command byte and its end marker.
        return needs(2);
    }
}

// The address is widened before it is doubled, so word 0xFFFF gives byte 0x1FFFE and loses no bit
// before the modulo. Any type but 'E' is treated as flash, so callers check the type themselves.
std::size_t Stk500Device::byteAddress(char memtype) const {
    // avrdude 7.1 loads word addresses for the flash but byte addresses for the EEPROM (as its verbose
    // trace shows: EEPROM pages of 8 bytes go to addresses 0, 8, 16, ...).
    return memtype == 'E' ? std::size_t{m_address} % kEepromSize : std::size_t{m_address} * 2 % kFlashSize;
}

// Relies on receive() having checked the length and the end marker, and so reads the parameters
// without further tests.
void Stk500Device::handle(const std::uint8_t* command, std::size_t length, std::vector<std::uint8_t>& out) {
    const std::uint8_t code = command[0];
    if (m_trace) {
        std::fprintf(stderr, "stk500: %02X", code);
        // Prints at most five parameter bytes and leaves out the end marker.
        for (std::size_t i = 1; i + 1 < length && i < 6; ++i) {
            std::fprintf(stderr, " %02X", command[i]);
        }
        std::fprintf(stderr, " (%zu bytes)\n", length);
    }
    // Frames a successful answer: INSYNC, the values if there are any, then OK. Without values
    // that is 14 10.
    auto ok = [&out](std::initializer_list<std::uint8_t> values = {}) {
        out.push_back(Resp_STK_INSYNC);
        out.insert(out.end(), values.begin(), values.end());
        out.push_back(Resp_STK_OK);
    };
    switch (code) {
    case Cmnd_STK_GET_SYNC:
    case Cmnd_STK_SET_PARAMETER:
    case Cmnd_STK_SET_DEVICE:
    case Cmnd_STK_SET_DEVICE_EXT:
        ok();
        return;
    case Cmnd_STK_GET_SIGN_ON:
        out.push_back(Resp_STK_INSYNC);
        for (char c : std::string("AVR STK")) {
            out.push_back(static_cast<std::uint8_t>(c));
        }
        out.push_back(Resp_STK_OK);
        return;
    case Cmnd_STK_GET_PARAMETER: {
        // Parameters without a value of their own are answered with 0 and OK, not with a failure.
        std::uint8_t value = 0;
        switch (command[1]) {
        case Parm_STK_HW_VER:
            value = 2;
            break;
        case Parm_STK_SW_MAJOR:
            value = 1;
            break;
        case Parm_STK_SW_MINOR:
            value = 18;
            break;
        case Parm_STK_VTARGET:
        case Parm_STK_VADJUST:
            value = 50; // 5.0 V
            break;
        case Parm_STK_SCK_DURATION:
            value = 2;
            break;
        case Parm_STK_TOPCARD_DETECT:
            value = 0xFF; // no top card
            break;
        case Parm_STK_OSC_PSCALE:
        case Parm_STK_OSC_CMATCH:
        default:
            break;
        }
        ok({value});
        return;
    }
    case Cmnd_STK_ENTER_PROGMODE:
        // The programmer itself still answers in step here; just the chip is reported as absent.
        if (m_failure == Failure::NoTarget) {
            out.insert(out.end(), {Resp_STK_INSYNC, Resp_STK_NODEVICE});
            return;
        }
        ok();
        return;
    case Cmnd_STK_LEAVE_PROGMODE:
        ok();
        return;
    case Cmnd_STK_CHIP_ERASE:
        chipErase();
        ok();
        return;
    case Cmnd_STK_CHECK_AUTOINC:
        ok();
        return;
    case Cmnd_STK_LOAD_ADDRESS:
        // The address comes low byte first, unlike the page sizes: 55 80 00 means 0x0080. The page
        // commands do not move it on, so the host has to load an address for each block.
        m_address = static_cast<std::uint16_t>(command[1] | (command[2] << 8));
        ok();
        return;
    case Cmnd_STK_UNIVERSAL:
        ok({universal(command + 1)});
        return;
    case Cmnd_STK_PROG_PAGE: {
        // Counted before any check, so refused writes are included.
        ++m_pageWrites;
        const std::size_t size = (std::size_t{command[1]} << 8) | command[2];
        const char memtype = static_cast<char>(command[3]);
        const std::uint8_t* data = command + 4;
        bool stored = false;
        if (size <= kMaxBlock && memtype == 'F') {
            stored = store(m_flash, m_flashPath, byteAddress('F'), data, size);
        } else if (size <= kMaxBlock && memtype == 'E') {
            // The input is read-only, so the page is copied before a bit in it may be flipped.
            std::vector<std::uint8_t> page(data, data + size);
            if (m_failure == Failure::CorruptEeprom && !page.empty()) {
                // Flips one bit in the middle byte: in a page of 8 bytes, byte 4 turns from FF
                // into EF. The answer is still OK, so the host finds the difference only by
                // reading back.
                page[page.size() / 2] ^= 0x10;
            }
            stored = store(m_eeprom, m_eepromPath, byteAddress('E'), page.data(), page.size());
            // The file is already written when the wait starts, and the answer goes out after it,
            // so the host sees the write time as a slow reply.
            spend(m_writeMsPerByte, size);
        }
        if (stored) {
            ok();
        } else {
            out.insert(out.end(), {Resp_STK_INSYNC, Resp_STK_FAILED});
        }
        return;
    }
    case Cmnd_STK_READ_PAGE: {
        ++m_pageReads;
        const std::size_t size = (std::size_t{command[1]} << 8) | command[2];
        const char memtype = static_cast<char>(command[3]);
        const std::vector<std::uint8_t>* memory = memtype == 'F'   ? &m_flash
                                                  : memtype == 'E' ? &m_eeprom
                                                                   : nullptr;
        // Checked before the wait and before byteAddress(), so a refused read costs no time and
        // memory is never null below.
        if (memory == nullptr || size > kMaxBlock) {
            out.insert(out.end(), {Resp_STK_INSYNC, Resp_STK_FAILED});
            return;
        }
        if (memtype == 'E') {
            spend(m_readMsPerByte, size);
        }
        out.push_back(Resp_STK_INSYNC);
        const std::size_t start = byteAddress(memtype);
        for (std::size_t i = 0; i < size; ++i) {
            // Reading past the last byte goes on at the start of the memory, as store() does when
            // writing.
            out.push_back((*memory)[(start + i) % memory->size()]);
        }
        out.push_back(Resp_STK_OK);
        return;
    }
    case Cmnd_STK_READ_SIGN:
        ok({m_signature[0], m_signature[1], m_signature[2]});
        return;
    case Cmnd_STK_READ_OSCCAL:
    case Cmnd_STK_READ_OSCCAL_EXT:
        ok({kCalibration});
        return;
    case Cmnd_STK_READ_FUSE:
        ok({m_lfuse, m_hfuse});
        return;
    case Cmnd_STK_READ_FUSE_EXT:
        ok({m_lfuse, m_hfuse, m_efuse});
        return;
    case Cmnd_STK_READ_LOCK:
        ok({m_lock});
        return;
    default:
        // Single-byte programming (PROG_FLASH, PROG_DATA, READ_FLASH, ...) is not used by avrdude for a
        // part with paged memories.
        out.insert(out.end(), {Resp_STK_INSYNC, Resp_STK_UNKNOWN});
        return;
    }
}

// The four bytes of an ISP instruction, as the ATmega1284P answers them: the result is the fourth byte
// the chip shifts out.
std::uint8_t Stk500Device::universal(const std::uint8_t* isp) {
    const std::uint8_t op = isp[0];
    if (m_trace) {
        std::fprintf(stderr, "stk500:   ISP %02X %02X %02X %02X\n", isp[0], isp[1], isp[2], isp[3]);
    }
    // The extended address supplies the bits above the 16 sent with the instruction. Only ISP
    // instructions use it; the page commands go by m_address alone. The EEPROM address keeps 12
    // bits, 0 to 4095.
    const std::size_t word = (std::size_t{m_extendedAddress} << 16) | (std::size_t{isp[1]} << 8) | isp[2];
    const std::size_t eepromAddress = ((std::size_t{isp[1]} & 0x0F) << 8) | isp[2];
    switch (op) {
    case 0xAC:
        // The second byte picks the target: 80 to 9F erase the chip, E0 to FF write the lock byte,
        // and three exact values write the fuses. Other values change nothing and still return 0.
        if ((isp[1] & 0xE0) == 0x80) {
            chipErase();
        } else if (isp[1] == 0xA0) {
            m_lfuse = isp[3];
        } else if (isp[1] == 0xA8) {
            m_hfuse = isp[3];
        } else if (isp[1] == 0xA4) {
            m_efuse = isp[3];
        } else if ((isp[1] & 0xE0) == 0xE0) {
            m_lock = isp[3];
        }
        return 0x00;
    case 0x30:
        // The two low bits can name four places but there are three signature bytes, so the fourth
        // reads as 0xFF.
        return (isp[2] & 0x03) < 3 ? m_signature[isp[2] & 0x03] : 0xFF;
    case 0x38:
        return kCalibration;
    case 0x50:
        // The second byte tells apart two values that share an instruction, here and in the next
        // case.
        return isp[1] == 0x08 ? m_efuse : m_lfuse;
    case 0x58:
        return isp[1] == 0x08 ? m_hfuse : m_lock;
    case 0x20:
        // A word's low byte is at the even address and its high byte, read by the next case, at
        // the odd one: word 3 is bytes 6 and 7.
        return m_flash[(word * 2) % kFlashSize];
    case 0x28:
        return m_flash[(word * 2 + 1) % kFlashSize];
    case 0x40:
        // Fills only the buffer; the flash changes with instruction 4C. The mask keeps the index
        // within the 256 bytes, 254 here and 255 for the high byte.
        m_pageBuffer[(isp[2] & 0x7F) * 2] = isp[3];
        return 0x00;
    case 0x48:
        m_pageBuffer[(isp[2] & 0x7F) * 2 + 1] = isp[3];
        return 0x00;
    case 0x4C: {
        // Clearing the low seven bits finds the page's first word: word 0x185 gives 0x180, which
        // is byte 0x300.
        const std::size_t start = ((word & ~std::size_t{0x7F}) * 2) % kFlashSize;
        store(m_flash, m_flashPath, start, m_pageBuffer.data(), m_pageBuffer.size());
        // Blanked for the next page, so places not loaded then are written as 0xFF and not with
        // bytes of this page.
        std::fill(m_pageBuffer.begin(), m_pageBuffer.end(), 0xFF);
        return 0x00;
    }
    case 0x4D:
        m_extendedAddress = isp[2];
        return 0x00;
    case 0xA0:
        spend(m_readMsPerByte, 1);
        return m_eeprom[eepromAddress];
    case 0xC0:
        store(m_eeprom, m_eepromPath, eepromAddress, &isp[3], 1);
        spend(m_writeMsPerByte, 1);
        return 0x00;
    case 0xC1:
        // Shares the buffer with the flash loads, so an EEPROM page has to be written by C2 before
        // flash bytes are loaded.
        m_pageBuffer[isp[2] & (kEepromPageBytes - 1)] = isp[3];
        return 0x00;
    case 0xC2: {
        // Rounds down to a multiple of 8: address 13 gives 8, and bytes 8 to 15 are written.
        const std::size_t start = eepromAddress & ~(kEepromPageBytes - 1);
        store(m_eeprom, m_eepromPath, start, m_pageBuffer.data(), kEepromPageBytes);
        spend(m_writeMsPerByte, kEepromPageBytes);
        std::fill(m_pageBuffer.begin(), m_pageBuffer.end(), 0xFF);
        return 0x00;
    }
    case 0xF0:
        return 0x00; // ready
    default:
        return 0x00;
    }
}

// Reached from the STK500 erase command and from ISP instruction AC. It goes by the high fuse held
// at that moment: D9 has bit 3 set and the EEPROM is erased, while D1 has it clear and the EEPROM
// stays.
void Stk500Device::chipErase() {
    std::fill(m_flash.begin(), m_flash.end(), 0xFF);
    saveFile(m_flashPath, m_flash);
    // The EESAVE fuse (high fuse bit 3, programmed when 0) keeps the EEPROM through a chip erase.
    if ((m_hfuse & 0x08) != 0) {
        std::fill(m_eeprom.begin(), m_eeprom.end(), 0xFF);
        saveFile(m_eepromPath, m_eeprom);
    }
}

// Changes the memory first and then saves all of it, so the memory keeps the new bytes even when
// the result is false. Addresses past the end go on from the start, and a size of 0 changes
// nothing but still rewrites the file.
bool Stk500Device::store(std::vector<std::uint8_t>& memory, const std::string& path, std::size_t address,
                         const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        memory[(address + i) % memory.size()] = data[i];
    }
    return saveFile(path, memory);
}
