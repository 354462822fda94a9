#pragma once

#include "AvrdudeCommand.h"
#include "AvrdudeSession.h"
#include "DeviceLink.h"
#include "ProcessRunner.h"

#include <memory>

namespace kq {

class DirectOperation;

// The device link of every system without a console or Terminal bridge (Linux among them): the editor
// runs avrdude itself (AvrdudeSession), follows its progress, and judges the outcome by avrdude's exit
// status. Each operation is a DirectOperation of its own: DeviceReadOperation, SendOperation,
// CompareOperation, FirmwareUpdateOperation, ConnectionTestOperation; the link runs one at a time.
// Every operation can be cancelled (avrdude is stopped; a send's session that waits for what to write is
// ended by closing avrdude's input), is stopped when avrdude prints nothing new for the stall limit (a
// programmer that stopped answering), and is stopped after its time limit.
class DirectDeviceLink : public DeviceLink {
    Q_OBJECT

  public:
    // Runs avrdude through `runner` (taken over as a child), or through a QProcessRunner when null.
    DirectDeviceLink(EditorDocument& document, HexImage& image, Profile profile, LinkSettings settings,
                     ProcessRunner* runner = nullptr, QObject* parent = nullptr);
    ~DirectDeviceLink() override;

    bool canCancel() const override { return true; }
    bool reportsCompletion(DeviceOperation) const override { return true; }
    bool supportsCompare() const override { return true; }

    // The avrdude command with the program and configuration file as found for these settings.
    AvrdudeCommand command() const;

  protected:
    void runRead() override;
    void runSend() override;
    void runUpdateFirmware(const std::string& firmwarePath, bool backupFirst) override;
    void runTestConnection() override;
    void runCompare() override;
    void runCancel() override;

  private:
    // The operations reach the editor's document and image, the settings and the link's reports.
    friend class DirectOperation;

    void start(std::unique_ptr<DirectOperation> operation);

    AvrdudeSession m_session;
    std::unique_ptr<DirectOperation> m_operation; // the running one, or the last
};

} // namespace kq
