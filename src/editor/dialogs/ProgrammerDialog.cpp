/*
 * Lets the user choose how avrdude reaches the device and try that choice before accepting it. The
 * constructor fills the fields from the given settings and then starts avrdude in the background
 * to list its programmers; when the list arrives it replaces the entries but keeps the current
 * choice. Both the test and OK read the fields through choice and validate them with check. The
 * test runs over a link of its own, on a private document and a copy of the settings, and closing
 * the dialog by any button cancels it.
 */
#include "ProgrammerDialog.h"

#include "MessageBoxes.h"
#include "editor/look/UiProfile.h"
#include "link/DirectDeviceLink.h"
#include "model/EditorDocument.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

namespace {

// Suggestions only: the field is editable, and choice also accepts other positive numbers.
constexpr int kUsualBaudRates[] = {19200, 38400, 57600, 115200};

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The id at the start of a combo entry "usbasp - USBasp, http://..." or as typed.
std::string idOf(const QComboBox* box) {
    // The visible text is looked up instead of using currentIndex, which stays on the last picked
    // entry while the user types something else.
    const int index = box->findText(box->currentText());
    if (index >= 0 && box->itemData(index).isValid()) {
        return box->itemData(index).toString().toStdString();
    }
    // Typed text counts up to its first space, so "usbasp - USBasp" gives "usbasp".
    return box->currentText().trimmed().section(QLatin1Char(' '), 0, 0).toStdString();
}

} // namespace

ProgrammerDialog::ProgrammerDialog(const UiProfile& profile, const LinkSettings& base, QWidget* parent)
    : QDialog(parent), m_base(base), m_testDocument(std::make_unique<EditorDocument>()) {
    setObjectName(QStringLiteral("dialog_programmer"));
    setWindowTitle(QStringLiteral("Programmer \u2014 ") + UiProfile::titel());
    setModal(true);
    setFont(profile.FONT);

    auto* form = new QFormLayout;
    m_programmer = new QComboBox(this);
    m_programmer->setObjectName(QStringLiteral("combobox_programmer"));
    m_programmer->setEditable(true);
    m_programmer->setInsertPolicy(QComboBox::NoInsert);
    m_programmer->setMinimumContentsLength(34);
    form->addRow(QStringLiteral("Programmer"), m_programmer);

    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("combobox_port"));
    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->addItem(QStringLiteral("usb"));
    m_port->addItems(serialPorts());
    form->addRow(QStringLiteral("Port"), m_port);

    m_baud = new QComboBox(this);
    m_baud->setObjectName(QStringLiteral("combobox_baud"));
    m_baud->setEditable(true);
    m_baud->setInsertPolicy(QComboBox::NoInsert);
    // The value 0 stands for leaving the rate to the programmer; choice returns it and setChoice
    // finds this entry by it.
    m_baud->addItem(QStringLiteral("programmer's own"), 0);
    for (int rate : kUsualBaudRates) {
        m_baud->addItem(QString::number(rate), rate);
    }
    m_baudLabel = new QLabel(QStringLiteral("Baud rate"), this);
    form->addRow(m_baudLabel, m_baud);

    m_writeAll = new QCheckBox(QStringLiteral("write all settings"), this);
    m_writeAll->setObjectName(QStringLiteral("checkbutton_write_all"));
    m_writeAll->setToolTip(QStringLiteral("Writes every byte of the settings on each send, instead of only "
                                          "what differs from the KQ (slower: about 40 seconds)."));
    form->addRow(QString(), m_writeAll);

    m_test = new QPushButton(QStringLiteral("Test Connection"), this);
    m_test->setObjectName(QStringLiteral("button_test_connection"));
    m_cancelTest = new QPushButton(QStringLiteral("Cancel Test"), this);
    m_cancelTest->setObjectName(QStringLiteral("button_cancel_test"));
    // Shown only while a test runs (a disabled button's grey text would not read on the dark dialog).
    m_cancelTest->setVisible(false);
    m_outcome = new QLabel;
    m_outcome->setObjectName(QStringLiteral("label_test_outcome"));
    m_outcome->setWordWrap(true);
    m_outcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The outcome has a place of its own, six lines high, scrolled when longer: the dialog keeps its size
    // whatever the test says.
    auto* outcomeArea = new QScrollArea(this);
    outcomeArea->setObjectName(QStringLiteral("area_test_outcome"));
    // The scroll area takes ownership of the label, which was created without a parent.
    outcomeArea->setWidget(m_outcome);
    outcomeArea->setWidgetResizable(true);
    outcomeArea->setFrameShape(QFrame::NoFrame);
    outcomeArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured in the dialog's font, so setFont has to come earlier.
    outcomeArea->setFixedHeight(6 * fontMetrics().lineSpacing());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ProgrammerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ProgrammerDialog::reject);
    connect(m_test, &QPushButton::clicked, this, &ProgrammerDialog::testConnection);
    connect(m_cancelTest, &QPushButton::clicked, this, &ProgrammerDialog::cancelTest);
    connect(m_port, &QComboBox::currentTextChanged, this, &ProgrammerDialog::updateBaudRate);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(m_test);
    testRow->addWidget(m_cancelTest);
    testRow->addStretch();
    layout->addLayout(testRow);
    layout->addWidget(outcomeArea);
    layout->addWidget(buttons);

    // The programmer list is still empty here, so the id goes in as edit text. setProgrammerList
    // later reads it from there, which is why the choice is set before the list is requested.
    setChoice(ProgrammerSettings::of(base));
    listProgrammers();
}

// Stops a listing that is still running, waiting a second at most. This happens in the destructor
// body because finished can be emitted during the wait, and its handler uses members that must
// still exist.
ProgrammerDialog::~ProgrammerDialog() {
    if (m_list != nullptr && m_list->state() != QProcess::NotRunning) {
        m_list->kill();
        m_list->waitForFinished(1000);
    }
}

void ProgrammerDialog::listProgrammers() {
    // avrdude lists its programmers on its error output and ends with an error status.
    m_list = new QProcess(this);
    m_list->setProcessChannelMode(QProcess::MergedChannels);
    // The exit status is not looked at; the output alone decides. If avrdude cannot be started,
    // finished does not come, the list stays empty and an id can still be typed.
    connect(m_list, &QProcess::finished, this,
            [this] { setProgrammerList(m_list->readAll().toStdString()); });
    // This link is never started. It only supplies the program and configuration file, so that the
    // listing uses the same avrdude as a test would.
    DirectDeviceLink probe(*m_testDocument, m_testImage, Profile::Windows, m_base);
    const AvrdudeCommand command = probe.command();
    QStringList arguments;
    if (!command.configFile.empty()) {
        arguments << QStringLiteral("-C") << text(command.configFile);
    }
    arguments << QStringLiteral("-c") << QStringLiteral("?");
    m_list->start(text(command.program), arguments);
}

void ProgrammerDialog::setProgrammerList(const std::string& avrdudeOutput) {
    const std::vector<ProgrammerType> types = parseProgrammerList(avrdudeOutput);
    // Output without programmers leaves the entries and the typed text as they were.
    if (types.empty()) {
        return;
    }
    // Has to be read before clear, which empties the edit text as well. Reading it now, not at the
    // start of the listing, also keeps what the user typed in the meantime.
    const std::string chosen = idOf(m_programmer);
    m_programmer->clear();
    int widest = 0;
    for (const ProgrammerType& type : types) {
        const QString entry = text(type.id + " - " + type.description);
        // The entry shows id and description, while its data holds the id alone, which idOf and
        // findData work with.
        m_programmer->addItem(entry, text(type.id));
        widest = std::max(widest, m_programmer->fontMetrics().horizontalAdvance(entry));
    }
    // The open list is as wide as its widest entry, so that every entry shows in the dialog's font.
    m_programmer->view()->setMinimumWidth(widest + 4 * m_programmer->fontMetrics().averageCharWidth() +
                                          m_programmer->view()->verticalScrollBar()->sizeHint().width());
    // Adding entries can select the first one, so the choice is always put back. An id that
    // avrdude did not list returns as typed text.
    const int index = m_programmer->findData(text(chosen));
    if (index >= 0) {
        m_programmer->setCurrentIndex(index);
    } else {
        m_programmer->setEditText(text(chosen));
    }
}

ProgrammerSettings ProgrammerDialog::choice() const {
    ProgrammerSettings p;
    p.programmer = idOf(m_programmer);
    p.port = m_port->currentText().trimmed().toStdString();
    // A listed text yields its stored number, so "programmer's own" gives 0 and "19200" gives
    // 19200; other text is parsed, so "250000" gives 250000.
    const int baudIndex = m_baud->findText(m_baud->currentText());
    p.baudRate =
        baudIndex >= 0 ? m_baud->itemData(baudIndex).toInt() : m_baud->currentText().trimmed().toInt();
    // Text such as "fast" parses to 0, which would pass for the programmer's own rate; -1 keeps it
    // apart for check to judge. An empty field is left at 0.
    if (!m_baud->currentText().trimmed().isEmpty() && baudIndex < 0 && p.baudRate <= 0) {
        p.baudRate = -1;
    }
    p.writeAllSettings = m_writeAll->isChecked();
    return p;
}

void ProgrammerDialog::setChoice(const ProgrammerSettings& choice) {
    const int index = m_programmer->findData(text(choice.programmer));
    if (index >= 0) {
        m_programmer->setCurrentIndex(index);
    } else {
        m_programmer->setEditText(text(choice.programmer));
    }
    m_port->setEditText(text(choice.port));
    // A rate outside the list, such as 9600, is entered as text, and choice parses it back to the
    // same number.
    const int baud = m_baud->findData(choice.baudRate);
    if (baud >= 0) {
        m_baud->setCurrentIndex(baud);
    } else {
        m_baud->setEditText(QString::number(choice.baudRate));
    }
    m_writeAll->setChecked(choice.writeAllSettings);
    // Called directly because the port signal is not emitted when the text stays the same.
    updateBaudRate();
}

void ProgrammerDialog::updateBaudRate() {
    const bool serial = ProgrammerSettings::isSerialPort(m_port->currentText().trimmed().toStdString());
    // Only the enabled state changes; the rate stays in the field and choice still returns it.
    m_baud->setEnabled(serial);
    m_baudLabel->setEnabled(serial);
}

void ProgrammerDialog::testConnection() {
    if (testRunning()) {
        return;
    }
    const ProgrammerSettings p = choice();
    // A refusal also emits testFinished, so a listener gets an end for a test that never started.
    if (const Status check = p.check(); !check.ok()) {
        m_outcome->setText(text(check.message()));
        emit testFinished();
        return;
    }
    // Asks about links in general, not just this dialog's own, so a test does not start while
    // another one is at work.
    if (DeviceLink::anyBusy()) {
        m_outcome->setText(text(DeviceLink::busyMessage()));
        emit testFinished();
        return;
    }
    // The fields are laid over a copy, so m_base keeps the settings the dialog was opened with.
    LinkSettings settings = m_base;
    p.applyTo(settings);
    // Replaces and destroys the link of the previous test, which the check at the top has shown to
    // be idle. The new one is connected before it starts, so that its result is not missed.
    m_testLink = std::make_unique<DirectDeviceLink>(*m_testDocument, m_testImage, Profile::Windows, settings);
    connect(m_testLink.get(), &DeviceLink::finished, this, [this](const LinkResult& result) {
        m_test->setEnabled(true);
        m_cancelTest->setVisible(false);
        // A test stopped by closing the dialog has nothing to show.
        m_outcome->setText(isVisible() ? text(result.message) : QString());
        emit testFinished();
    });
    // The buttons change only after a successful start, so there is nothing to undo here; the
    // finished handler later puts them back.
    if (!m_testLink->startTestConnection()) {
        m_outcome->setText(text(DeviceLink::busyMessage()));
        emit testFinished();
        return;
    }
    m_test->setEnabled(false);
    m_cancelTest->setVisible(true);
    m_outcome->setText(QStringLiteral("Testing the connection..."));
}

void ProgrammerDialog::cancelTest() {
    if (testRunning()) {
        // Only requests the stop. The buttons and the outcome change when the link reports
        // finished.
        m_testLink->cancel();
    }
}

bool ProgrammerDialog::testRunning() const {
    // The link is null before the first test and is kept after one ends, so both conditions are
    // needed.
    return m_testLink && m_testLink->isBusy();
}

QString ProgrammerDialog::testOutcome() const {
    return m_outcome->text();
}

void ProgrammerDialog::accept() {
    const Status check = choice().check();
    // Invalid settings are explained and the dialog stays open with the entries intact.
    if (!check.ok()) {
        MessageBoxes::information(this, text(check.message()));
        return;
    }
    QDialog::accept();
}

// Accepting and rejecting both pass through done, so this one place stops a running test. Clearing
// the outcome keeps an old result from showing when the dialog is opened again.
void ProgrammerDialog::done(int result) {
    cancelTest();
    m_outcome->clear();
    QDialog::done(result);
}

} // namespace kq

// Compiled here rather than in the library's shared moc file, which then need not see the document.
#include "moc_ProgrammerDialog.cpp"
