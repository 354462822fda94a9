#pragma once

#include "editor/look/Pictures.h"

#include <QWidget>

namespace kq {

// Shows one of the editor's pictures at its own size in the top left corner, over the widget's background.
// The picture is decoded when the view is first painted, so a tab nobody has opened costs no decoding, and
// at the device pixel ratio of the screen it is painted on (see Pictures::get).
class PictureView : public QWidget {
    Q_OBJECT

  public:
    PictureView(const Pictures& pictures, const QString& fileName, QWidget* parent = nullptr);

    QString fileName() const { return m_fileName; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Pictures m_pictures;
    QString m_fileName;
};

} // namespace kq
