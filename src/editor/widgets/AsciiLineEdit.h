#pragma once

#include <QLineEdit>

#include <string>

namespace kq {

// A text entry that takes printable ASCII only: the image stores names as ASCII bytes.
class AsciiLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit AsciiLineEdit(QWidget* parent = nullptr);

    // The text as the byte string the document stores, and back (one character per byte).
    std::string bytes() const { return toBytes(text()); }
    void setBytes(const std::string& bytes) { setText(fromBytes(bytes)); }

    static std::string toBytes(const QString& text) { return text.toLatin1().toStdString(); }
    static QString fromBytes(const std::string& bytes) {
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    }
};

} // namespace kq
