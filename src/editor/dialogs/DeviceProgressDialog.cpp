/*
 * Displays the state of an operation that runs elsewhere: begin resets and opens the dialog, then
 * setProgress and appendOutput feed it. The Cancel button, Escape and the close button all lead to
 * cancelRequested and nothing more, so the owner has to stop the operation and close the dialog
 * itself.
 */
#include "DeviceProgressDialog.h"

#include "editor/look/UiProfile.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kq {

DeviceProgressDialog::DeviceProgressDialog(const UiProfile& profile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dialog_device_progress"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);
    m_phase = new QLabel(this);
    m_phase->setObjectName(QStringLiteral("label_device_phase"));
    m_phase->setFont(profile.FONT_MIDDLE);
    layout->addWidget(m_phase);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progress_device"));
    m_bar->setRange(0, 100);
    layout->addWidget(m_bar);
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("text_avrdude_output"));
    m_output->setReadOnly(true);
    // Beyond 500 lines the oldest are dropped, which bounds the memory a long run takes.
    m_output->setMaximumBlockCount(500);
    m_output->setFont(QFont(QStringLiteral("Monospace"), 9));
    m_output->setMinimumHeight(120);
    layout->addWidget(m_output);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("button_device_cancel"));
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &DeviceProgressDialog::cancelRequested);
}

void DeviceProgressDialog::begin(const QString& title, bool cancellable) {
    setWindowTitle(title);
    m_phase->setText(title);
    m_bar->setValue(0);
    m_output->clear();
    // Hiding the button is not enough: reject looks at isEnabled, so Escape would still request a
    // cancel.
    m_cancel->setEnabled(cancellable);
    m_cancel->setVisible(cancellable);
    open();
}

void DeviceProgressDialog::setProgress(int percent, const QString& phase) {
    m_bar->setValue(percent);
    // An empty phase keeps the previous text, so a caller can move the bar alone.
    if (!phase.isEmpty()) {
        m_phase->setText(phase);
    }
}

void DeviceProgressDialog::appendOutput(const QString& text) {
    // Text is inserted at the cursor, which a click by the user may have moved. Inserting rather
    // than appending adds no line break, so a line that arrives in pieces stays one line.
    m_output->moveCursor(QTextCursor::End);
    m_output->insertPlainText(text);
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
}

int DeviceProgressDialog::percent() const {
    return m_bar->value();
}

QString DeviceProgressDialog::phase() const {
    return m_phase->text();
}

// QDialog::reject is deliberately not called, as it would hide the dialog while the operation goes
// on.
void DeviceProgressDialog::reject() {
    // Escape or the close button asks to cancel; the dialog closes when the operation has ended.
    if (m_cancel->isEnabled()) {
        emit cancelRequested();
    }
}

} // namespace kq
