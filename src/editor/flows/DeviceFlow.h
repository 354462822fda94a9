#pragma once

#include "link/DeviceLink.h"
#include "link/LinkSettings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kq {

struct EditorContext;
class ProgrammerSettings;
class SettingsFlow;

// The operations with the unit: read, send, compare, firmware update and the connection test, one at a
// time, each through the device link (made on first use from the settings); and what the user is told of
// each outcome. It talks to the user through message boxes and file dialogs only and announces the
// progress and outcomes as signals, so it runs without the window's widgets.
class DeviceFlow : public QObject {
    Q_OBJECT

  public:
    // `dialogParent`: the parent of its message boxes and file dialogs (may be null).
    DeviceFlow(EditorContext& context, SettingsFlow& settings, QWidget* dialogParent,
               QObject* parent = nullptr);
    ~DeviceFlow() override;

    // "load from KQ": asks whether to save unsaved changes, then reads the settings from the unit.
    void readFromKq();
    // "send to KQ": the settings with the values typed into boxes that a save reads.
    void sendToKq();
    // "compare with KQ": lists the settings that differ between the editor and the unit.
    void compareWithKq();
    // "update firmware": asks for the firmware file, then flashes it.
    void updateFirmware();
    void testConnection();

    // The device link, made on first use from the settings.
    DeviceLink& deviceLink();
    void setLinkSettings(const LinkSettings& settings);
    // The settings the device link is made with: those set, or the running program's with the
    // programmer the user chose (stored between runs).
    LinkSettings linkSettings() const;
    // The programmer the user chose in the Programmer dialog: used from now on and stored for the next start.
    void applyProgrammerChoice(const ProgrammerSettings& choice);

  signals:
    // A new device link: its progress and output are to be shown, and a cancel reaches it.
    void linkMade(DeviceLink* link);
    // An operation whose end the link reports began; it has ended (the progress is hidden again).
    void progressBegun(const QString& title, bool canCancel);
    void progressEnded();
    // An operation ended, before the user is told of it.
    void operationFinished(const LinkResult& result);
    // The unit's firmware version was read.
    void firmwareVersionRead(const QString& text);

  private:
    void start(DeviceOperation operation, const QString& title, const std::function<bool(DeviceLink&)>& run);
    void onFinished(const LinkResult& result);

    EditorContext& m_context;
    SettingsFlow& m_settings;
    QWidget* m_dialogParent;
    std::optional<LinkSettings> m_linkSettings;
    std::unique_ptr<DeviceLink> m_link;
    // The settings before a read from the unit, for its undo; the undo index when a send began.
    struct BeforeRead;
    std::unique_ptr<BeforeRead> m_beforeRead;
    int m_indexAtSend = -1;
};

} // namespace kq
