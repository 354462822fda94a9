#pragma once

#include <QFont>
#include <QLabel>

namespace kq {

// A label showing a footswitch name: one line, centred, drawn in the font styles::nameFont gives for its
// room, so that a long name takes a narrow face before it takes a size too small to read on stage.
class NameLabel : public QLabel {
    Q_OBJECT

  public:
    explicit NameLabel(QWidget* parent = nullptr);

    // The font the text is drawn in now.
    QFont drawnFont() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    mutable QString m_fittedText;
    mutable QFont m_fittedBase;
    mutable QSize m_fittedRoom;
    mutable QFont m_fitted;
};

} // namespace kq
