#pragma once

#include "LazyIconEngine.h"
#include "Pictures.h"

namespace kq {

// An icon that shows one picture of the editor's and decodes it only when it is first drawn, so that
// buttons on pages nobody has opened yet cost no decoding. It draws as an icon made from the picture does.
class PictureIconEngine : public LazyIconEngine {
  public:
    PictureIconEngine(const Pictures& pictures, const QString& fileName);

    QString key() const override;
    QIconEngine* clone() const override;

  protected:
    QIcon load() const override;

  private:
    Pictures m_pictures;
    QString m_fileName;
};

} // namespace kq
