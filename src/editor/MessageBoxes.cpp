#include "MessageBoxes.h"

#include "UiProfile.h"

#include <QMessageBox>

namespace kq {

MessageBoxes::Recorder& MessageBoxes::recorder() {
    static Recorder current;
    return current;
}

void MessageBoxes::setRecorder(Recorder recorder) {
    MessageBoxes::recorder() = std::move(recorder);
}

void MessageBoxes::information(QWidget* parent, const QString& text) {
    if (recorder()) {
        recorder()(Kind::Information, text);
        return;
    }
    QMessageBox::information(parent, UiProfile::titel(), text);
}

void MessageBoxes::error(QWidget* parent, const QString& text) {
    if (recorder()) {
        recorder()(Kind::Error, text);
        return;
    }
    QMessageBox::critical(parent, UiProfile::titel(), text);
}

bool MessageBoxes::question(QWidget* parent, const QString& text) {
    if (recorder()) {
        return recorder()(Kind::Question, text);
    }
    return QMessageBox::question(parent, UiProfile::titel(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace kq
