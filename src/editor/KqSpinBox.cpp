#include "KqSpinBox.h"

#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

namespace kq {

KqSpinBox::KqSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
    setNumber(0);
}

void KqSpinBox::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
}

std::optional<int> KqSpinBox::number() const {
    bool ok = false;
    const int value = lineEdit()->text().trimmed().toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

void KqSpinBox::setNumber(int value) {
    lineEdit()->setText(QString::number(value));
}

QString KqSpinBox::text() const {
    return lineEdit()->text();
}

void KqSpinBox::setText(const QString& text) {
    lineEdit()->setText(text);
}

void KqSpinBox::stepBy(int steps) {
    // Like a classic spin box: text that is no number starts from the lower end, and the arrows never
    // leave the range.
    const int current = number().value_or(m_minimum);
    const long long next =
        std::clamp<long long>(static_cast<long long>(current) + steps, m_minimum, m_maximum);
    setNumber(static_cast<int>(next));
    emit arrowClicked();
}

QValidator::State KqSpinBox::validate(QString& /*input*/, int& /*pos*/) const {
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled KqSpinBox::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

void KqSpinBox::wheelEvent(QWheelEvent* event) {
    // Scrolling over the window must never change a setting by accident.
    event->ignore();
}

} // namespace kq
