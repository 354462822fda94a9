#pragma once

#include "LinkResult.h"
#include "LinkSettings.h"
#include "image/HexImage.h"
#include "image/Status.h"
#include "model/Profile.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace kq {

struct EditorDocument;

// The editor's way to a KQ unit: read its settings, send them, flash new firmware, test the connection.
//
// How the editor uses it (on the GUI thread):
//   m_link = createDeviceLink(profile, document, image, LinkSettings::forProfile(profile));
//   connect(m_link.get(), &DeviceLink::progress, dialog, ...);   // percent 0..100 and a phase caption
//   connect(m_link.get(), &DeviceLink::finished, this, [](const LinkResult& r) { ... });
//   m_link->startRead();
//
// Every start*() returns false and does nothing while an operation is running, of this link or of any
// other in the program: the unit is reached through one programmer, and two avrdudes on one port would
// garble both. Otherwise the operation
// runs without blocking the event loop and ends with exactly one finished() signal, delivered from the
// event loop (never from inside start*()), also when it fails at once. Only a successful read changes the
// document and the image given at construction (decoded as one step: a refused image changes nothing);
// a send encodes the document into the image first (updatedata), as a save does. Both must outlive the
// link.
class DeviceLink : public QObject {
    Q_OBJECT

  public:
    ~DeviceLink() override;

    bool startRead();
    bool startSend();
    // Flashes the firmware file. Where the link can, it first saves the unit's settings into a backup file
    // (LinkResult::backupPath); if that fails, the result is NeedsConfirmation and nothing was flashed.
    bool startUpdateFirmware(const std::string& firmwarePath);
    // After NeedsConfirmation: flashes the same firmware file without a backup.
    bool continueFirmwareUpdateWithoutBackup();
    bool startTestConnection();
    // Reads the unit's settings and lists those that differ from the editor's (LinkResult::differences);
    // changes nothing in the editor or the unit. Only where supportsCompare().
    bool startCompare();

    // Stops the running operation where the link can (see canCancel); it then finishes as Cancelled.
    void cancel();

    bool isBusy() const { return m_busy; }
    // Whether an operation of any link in the program is running, and the message that refuses a second
    // one while it does: "The connection test is still running. Wait for it to end, or cancel it, ...".
    static bool anyBusy() { return s_running != nullptr; }
    static std::string busyMessage();
    // Whether cancel() can stop an operation of this link.
    virtual bool canCancel() const { return false; }
    // Whether finished() of this operation tells what the unit did (false: the work was handed to a window
    // of its own, and finished() only says it was started).
    virtual bool reportsCompletion(DeviceOperation operation) const = 0;
    virtual bool supportsConnectionTest() const { return true; }
    virtual bool supportsCompare() const { return false; }

  signals:
    // Progress of the running operation: 0..100, never going back within one operation, and a caption of
    // what is happening ("Reading from the KQ", ...).
    void progress(int percent, const QString& phase);
    // avrdude's output as it arrives, where the editor runs avrdude itself.
    void outputReceived(const QString& text);
    void finished(const kq::LinkResult& result);

  protected:
    DeviceLink(EditorDocument& document, HexImage& image, Profile profile, LinkSettings settings,
               QObject* parent);

    // Each run* starts its operation and ends, at once or later, with one call of finish().
    virtual void runRead() = 0;
    virtual void runSend() = 0;
    virtual void runUpdateFirmware(const std::string& firmwarePath, bool backupFirst) = 0;
    virtual void runTestConnection() = 0;
    virtual void runCompare();
    virtual void runCancel() {}

    void finish(LinkResult result);
    LinkResult failed(DeviceOperation operation, const std::string& message) const;
    void reportProgress(int percent, const QString& phase);

    // The transfer file temp.hex in the transfer folder.
    QString transferPath() const;
    // Before a read: the transfer folder can be written and an earlier transfer file is moved aside, so
    // that only the file this read writes can be decoded.
    Status prepareReadTransfer();
    // The first steps of a send: encode the document into the image, write it to the transfer file.
    Status writeSendTransfer();
    // The operation read the unit's EEPROM whole before writing anything: finish() hands it on in
    // LinkResult::unitImage.
    void unitWasRead(const HexImage& image);

    EditorDocument& m_document;
    HexImage& m_image;
    Profile m_profile;
    LinkSettings m_settings;

  private:
    bool begin(DeviceOperation operation);

    // The link whose operation is running, in the whole program.
    static DeviceLink* s_running;

    bool m_busy = false;
    DeviceOperation m_operation = DeviceOperation::Read;
    int m_lastPercent = 0;
    std::string m_pendingFirmware;
    std::optional<HexImage> m_unitRead;
};

// An error when path is not a firmware file that can be flashed (FirmwareHex): missing, unreadable, not a
// whole flash image for the KQ as avrdude reads it, or a KQ settings image. avrdude erases the chip before
// it reads its file, so nothing may reach it that it would refuse.
Status checkFirmwareFile(const std::string& path);

} // namespace kq
