#pragma once

#include <QAbstractSpinBox>

#include <optional>

namespace kq {

// A spin box that accepts any typed text. Its arrows (and the Up/Down keys) step the shown number within
// the range and emit arrowClicked(); typed text is only read where the editor asks for it (number()).
// Its text is shown in the largest size of its font at which every number of its range fits whole.
class KqSpinBox : public QAbstractSpinBox {
    Q_OBJECT

  public:
    explicit KqSpinBox(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // The text read as a whole number (surrounding blanks and a sign allowed); nothing when it is not one.
    std::optional<int> number() const;
    // The number if the text holds one, else fallback.
    int numberOr(int fallback) const { return number().value_or(fallback); }

    void setNumber(int value);
    // Whether the shown text was typed by the user since the box last showed a number.
    bool isTyped() const;
    QString text() const;
    void setText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

  signals:
    void arrowClicked();
    // The user changed the text by typing.
    void textTyped();

  protected:
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fitText();

    int m_minimum = 0;
    int m_maximum = 99;
    bool m_typed = false;
};

} // namespace kq
