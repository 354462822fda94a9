#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kq::test {

// Runs the emulated STK500v1 programmer with its ATmega1284P (tests/stk500_emulator) for one test, so that
// the real avrdude can reach a unit through a pseudo-terminal. The unit's memories are eeprom.bin and
// flash.bin in the given folder. The emulator ends with this object (its standard input closes).
class Stk500Emulator {
  public:
    Stk500Emulator(QString program, const QString& folder) : m_program(std::move(program)), m_folder(folder) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    ~Stk500Emulator() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished(3000);
            }
        }
    }

    Stk500Emulator(const Stk500Emulator&) = delete;
    Stk500Emulator& operator=(const Stk500Emulator&) = delete;

    // avrdude from the PATH, or empty when it is not installed.
    static QString avrdude() { return QStandardPaths::findExecutable(QStringLiteral("avrdude")); }

    // Starts the emulator with further options (--fail no-target, --signature 1E9706, ...). True once it
    // serves its port. The unit answers at once unless the options name a --timing.
    bool start(const QStringList& options = {}) {
        QStringList timing;
        if (!options.contains(QStringLiteral("--timing"))) {
            timing = {QStringLiteral("--timing"), QStringLiteral("off")};
        }
        m_process.start(m_program, QStringList{QStringLiteral("--eeprom"), eepromPath(),
                                               QStringLiteral("--flash"), flashPath()} +
                                       timing + options);
        if (!m_process.waitForStarted(5000)) {
            m_error = m_process.errorString();
            return false;
        }
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        m_port = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        if (m_port.isEmpty()) {
            m_error = QStringLiteral("the emulator named no port");
            return false;
        }
        return true;
    }

    QString port() const { return m_port; }
    QString error() const { return m_error; }

    QString eepromPath() const { return QDir(m_folder).filePath(QStringLiteral("eeprom.bin")); }
    QString flashPath() const { return QDir(m_folder).filePath(QStringLiteral("flash.bin")); }

    QByteArray eeprom() const { return readFile(eepromPath()); }
    QByteArray flash() const { return readFile(flashPath()); }
    // Sets what the unit's EEPROM holds; before start().
    bool setEeprom(const QByteArray& bytes) const {
        QFile file(eepromPath());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

  private:
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_program;
    QString m_folder;
    QProcess m_process;
    QString m_port;
    QString m_error;
};

} // namespace kq::test
