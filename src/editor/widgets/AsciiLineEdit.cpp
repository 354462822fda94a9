/*
 * Limits what the user can type or paste to characters 0x20 to 0x7E.
 */
#include "AsciiLineEdit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace kq {

AsciiLineEdit::AsciiLineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]*")), this));
}

} // namespace kq
