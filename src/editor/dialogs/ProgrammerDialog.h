#pragma once

#include "image/HexImage.h"
#include "link/LinkSettings.h"
#include "link/ProgrammerSettings.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QProcess;
class QPushButton;

namespace kq {

struct EditorDocument;

class DeviceLink;
struct UiProfile;

// The "Programmer" dialog of the info panel: which programmer avrdude drives (its -c id, as avrdude lists
// them), on which port, at which baud rate for a serial one, whether a send writes all settings, and a
// connection test with the values as they stand in the dialog.
class ProgrammerDialog : public QDialog {
    Q_OBJECT

  public:
    // `base`: the link settings the choice is made for (where avrdude is, the folders).
    ProgrammerDialog(const UiProfile& profile, const LinkSettings& base, QWidget* parent = nullptr);
    ~ProgrammerDialog() override;

    // The values as the dialog shows them.
    ProgrammerSettings choice() const;
    void setChoice(const ProgrammerSettings& choice);

    // Fills the programmer list from the output of `avrdude -c ?` (kept when nothing can be read from it).
    void setProgrammerList(const std::string& avrdudeOutput);

    // Runs avrdude's connection test with the values shown; the outcome appears in the dialog. Refused,
    // with the reason shown there, while any other operation with the KQ runs.
    void testConnection();
    // Stops a running connection test (avrdude is stopped).
    void cancelTest();
    bool testRunning() const;
    QString testOutcome() const;

  signals:
    void testFinished();

  public slots:
    void accept() override;
    // Closing the dialog, either way, stops a running test and forgets the last outcome, which would no
    // longer say anything of the values shown when the dialog opens again.
    void done(int result) override;

  private:
    void listProgrammers();
    void updateBaudRate();

    LinkSettings m_base;
    QComboBox* m_programmer = nullptr;
    QComboBox* m_port = nullptr;
    QComboBox* m_baud = nullptr;
    QLabel* m_baudLabel = nullptr;
    QCheckBox* m_writeAll = nullptr;
    QPushButton* m_test = nullptr;
    QPushButton* m_cancelTest = nullptr;
    QLabel* m_outcome = nullptr;
    QProcess* m_list = nullptr;
    // The connection test runs on a document and image of its own: it reads and changes neither.
    std::unique_ptr<EditorDocument> m_testDocument;
    HexImage m_testImage;
    std::unique_ptr<DeviceLink> m_testLink;
};

} // namespace kq
