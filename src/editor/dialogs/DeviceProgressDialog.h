#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kq {

struct UiProfile;

// Shows a device operation while it runs: what is happening, how far it is, avrdude's own output, and a
// Cancel button. The window stays responsive; the dialog only blocks input to the editor.
class DeviceProgressDialog : public QDialog {
    Q_OBJECT

  public:
    DeviceProgressDialog(const UiProfile& profile, QWidget* parent = nullptr);

    // Resets the dialog for a new operation and shows it without waiting.
    void begin(const QString& title, bool cancellable);
    void setProgress(int percent, const QString& phase);
    void appendOutput(const QString& text);

    int percent() const;
    QString phase() const;

  signals:
    void cancelRequested();

  protected:
    void reject() override;

  private:
    QLabel* m_phase = nullptr;
    QProgressBar* m_bar = nullptr;
    QPlainTextEdit* m_output = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace kq
