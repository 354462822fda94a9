/*
 * Keeps the shown text as the only store of the value: number() parses it on request, and stepping
 * writes a new number back into it. Program changes go through setNumber() or setText(), which
 * clear the typed mark, while edits by the user set it. Separately, the font of the inner line
 * edit is refitted whenever the range, size, font or style changes.
 */
#include "KqSpinBox.h"

#include "editor/look/Styles.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>

namespace kq {

KqSpinBox::KqSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
    setNumber(0);
    // textEdited, unlike textChanged, is not emitted for setText(), so only edits by the user set
    // the mark.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        emit textTyped();
    });
}

void KqSpinBox::setRange(int minimum, int maximum) {
    // A maximum below the minimum collapses the range to the minimum, as std::clamp in stepBy()
    // needs ordered bounds. The shown number is not clamped here.
    const int highest = std::max(minimum, maximum);
    if (minimum == m_minimum && highest == m_maximum) {
        return;
    }
    m_minimum = minimum;
    m_maximum = highest;
    fitText();
}

void KqSpinBox::fitText() {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
    const QMargins margins = lineEdit()->textMargins();
    const QSize room(field.width() - margins.left() - margins.right() - 2 * styles::kLineEditTextMargin,
                     field.height());
    const QFontMetrics metrics(font());
    const QString low = QString::number(m_minimum);
    const QString high = QString::number(m_maximum);
    const QString widest = metrics.horizontalAdvance(low) > metrics.horizontalAdvance(high) ? low : high;
    // Fitting starts from the box's own font, not the line edit's already fitted one, so the text
    // can grow again when there is more room.
    const QFont fitted = styles::fittedFont(font(), room, Qt::AlignLeft | Qt::AlignVCenter, widest);
    if (fitted != lineEdit()->font()) {
        lineEdit()->setFont(fitted);
    }
}

void KqSpinBox::resizeEvent(QResizeEvent* event) {
    QAbstractSpinBox::resizeEvent(event);
    fitText();
}

void KqSpinBox::changeEvent(QEvent* event) {
    QAbstractSpinBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitText();
    }
}

std::optional<int> KqSpinBox::number() const {
    bool ok = false;
    // " +7 " gives 7; "7a", empty text and numbers too large for an int give nothing.
    const int value = lineEdit()->text().trimmed().toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

void KqSpinBox::setNumber(int value) {
    m_typed = false;
    lineEdit()->setText(QString::number(value));
}

bool KqSpinBox::isTyped() const {
    return m_typed;
}

QString KqSpinBox::text() const {
    return lineEdit()->text();
}

void KqSpinBox::setText(const QString& text) {
    m_typed = false;
    lineEdit()->setText(text);
}

void KqSpinBox::stepBy(int steps) {
    // Like a classic spin box: text that is no number starts from the lower end, and the arrows never
    // leave the range.
    const int current = number().value_or(m_minimum);
    // The sum is made in long long so that a huge typed number cannot overflow. With the range 0
    // to 99, a typed 250 becomes 99 on either arrow, and "abc" stepped up becomes 1.
    const long long next =
        std::clamp<long long>(static_cast<long long>(current) + steps, m_minimum, m_maximum);
    // The typed mark is cleared before the signal, so receivers of arrowClicked() already see the
    // new number and isTyped() false.
    setNumber(static_cast<int>(next));
    emit arrowClicked();
}

QValidator::State KqSpinBox::validate(QString& /*input*/, int& /*pos*/) const {
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled KqSpinBox::stepEnabled() const {
    // Both arrows stay enabled at the ends of the range, so a click there still emits
    // arrowClicked().
    return StepUpEnabled | StepDownEnabled;
}

void KqSpinBox::wheelEvent(QWheelEvent* event) {
    // Scrolling over the window must never change a setting by accident.
    event->ignore();
}

} // namespace kq
