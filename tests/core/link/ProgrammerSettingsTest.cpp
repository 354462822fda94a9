/*
 * Checks the programmer choice as a value that travels into the link settings and back through
 * applyTo and of, through check, and through an INI store with save and load. The later tests feed
 * parseProgrammerList text in the form avrdude prints, and give serialPorts a folder of made-up
 * device names. No programmer and no avrdude is needed, because the input is literals and
 * temporary folders.
 */
#include "TestSupport.h"

#include "link/ProgrammerSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kq;

namespace {

TEST(ProgrammerSettingsTest, ChoiceReachesTheLinkSettingsAndBack) {
    LinkSettings link;
    // These two options have nothing to do with the baud rate: applyTo must leave them in front
    // and append -b 19200 behind them.
    link.programmerOptions = {"-x", "attempts=1"};
    ProgrammerSettings arduino{"stk500v1", "/dev/ttyACM0", 19200, true};
    arduino.applyTo(link);
    EXPECT_EQ(link.programmer, "stk500v1");
    EXPECT_EQ(link.port, "/dev/ttyACM0");
    EXPECT_TRUE(link.writeAllSettings);
    EXPECT_EQ(link.programmerOptions, (std::vector<std::string>{"-x", "attempts=1", "-b", "19200"}));
    EXPECT_EQ(ProgrammerSettings::of(link), arduino);

    // A USB programmer runs at no baud rate: the earlier -b goes, the other options stay.
    const ProgrammerSettings usbtiny{"usbtiny", "usb", 19200, false};
    usbtiny.applyTo(link);
    EXPECT_EQ(link.programmerOptions, (std::vector<std::string>{"-x", "attempts=1"}));
    // With no -b left among the options, of reads the rate back as 0, although usbtiny itself
    // carried 19200.
    EXPECT_EQ(ProgrammerSettings::of(link).baudRate, 0);
    EXPECT_FALSE(link.writeAllSettings);
}

TEST(ProgrammerSettingsTest, ValuesAvrdudeCannotTakeAreRefused) {
    EXPECT_TRUE(ProgrammerSettings().check().ok());
    EXPECT_TRUE((ProgrammerSettings{"avrisp2", "usb:000200212345", 0, false}).check().ok());
    EXPECT_TRUE((ProgrammerSettings{"arduino", "/dev/ttyUSB0", 4000000, false}).check().ok());
    // The rate limits show at their edges: 4000000 passes above and 4000001 fails here, while 49
    // fails although 0, for no rate, passes. Text with a leading dash is refused because avrdude
    // could take it for another option.
    const ProgrammerSettings refused[] = {
        {"", "usb", 0, false},
        {"-Uflash:w:x.hex", "usb", 0, false},
        {"usb asp", "usb", 0, false},
        {"usbasp", "", 0, false},
        {"usbasp", "-P", 0, false},
        {"usbasp", "/dev/tty\nx", 0, false},
        {"usbasp", "/dev/ttyS0", -1, false},
        // Rates no serial port takes.
        {"usbasp", "/dev/ttyS0", 2147483647, false},
        {"usbasp", "/dev/ttyS0", 4000001, false},
        {"usbasp", "/dev/ttyS0", 49, false},
    };
    for (const ProgrammerSettings& p : refused) {
        EXPECT_FALSE(p.check().ok()) << p.programmer << " " << p.port;
    }
}

TEST(ProgrammerSettingsTest, StoredBetweenRunsAndDefaultsWhenUnusable) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("kq-editor.conf");
    {
        // Each store has its own block because the QSettings destructor writes pending changes to
        // the file; the next block then reads what reached the disk.
        QSettings store(file, QSettings::IniFormat);
        EXPECT_EQ(ProgrammerSettings::load(store), ProgrammerSettings());
        ProgrammerSettings{"arduino", "/dev/ttyUSB1", 57600, true}.save(store);
    }
    {
        QSettings store(file, QSettings::IniFormat);
        EXPECT_EQ(ProgrammerSettings::load(store),
                  (ProgrammerSettings{"arduino", "/dev/ttyUSB1", 57600, true}));
        // One unusable value spoils the whole entry: the last load must give the defaults, not the
        // stored arduino with another port.
        store.setValue("programmer/port", "-U");
    }
    QSettings store(file, QSettings::IniFormat);
    EXPECT_EQ(ProgrammerSettings::load(store), ProgrammerSettings());
}

TEST(ProgrammerSettingsTest, ReadsAvrdudesListOfProgrammers) {
    const std::string output = "\nValid programmers are:\n"
                               "  2232hio            = 2232hio based on FT2232H with buffer and LEDs\n"
                               "  arduino            = Arduino for bootloader using STK500 v1 protocol\r\n"
                               "  usbasp             = USBasp, http://www.fischl.de/usbasp/\n"
                               "avrdude: some other line = not an entry\n";
    // The heading has no equals sign and the last line has one but is not indented, so neither
    // counts. The second entry ends in CR LF, and its description must lose the CR.
    const std::vector<ProgrammerType> types = parseProgrammerList(output);
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].id, "2232hio");
    EXPECT_EQ(types[1].description, "Arduino for bootloader using STK500 v1 protocol");
    EXPECT_EQ(types[2].id, "usbasp");
    EXPECT_EQ(types[2].description, "USBasp, http://www.fischl.de/usbasp/");
    EXPECT_TRUE(parseProgrammerList("avrdude: command not found\n").empty());
}

// A description in another encoding, or none that is valid at all, comes back byte for byte.
TEST(ProgrammerSettingsTest, KeepsTheBytesOfADescription) {
    const std::string description = "Programmer f\xc3\xbcr USB \xfe\xff end";
    const std::vector<ProgrammerType> types = parseProgrammerList("  usbx = " + description + "  \n");
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].id, "usbx");
    EXPECT_EQ(types[0].description, description);
}

TEST(ProgrammerSettingsTest, ListsTheSerialPortsOfProgrammers) {
    QTemporaryDir dir;
    // Empty plain files are enough, so the choice goes by name: ttyS0, tty and sda must be left
    // out.
    for (const char* name : {"ttyUSB0", "ttyACM1", "cu.usbserial-1410", "ttyS0", "tty", "sda"}) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QDir d(dir.path());
    // The result holds full paths in sorted order, not in the order the files were created.
    EXPECT_EQ(serialPorts(dir.path()),
              (QStringList{d.filePath("cu.usbserial-1410"), d.filePath("ttyACM1"), d.filePath("ttyUSB0")}));
}

} // namespace
