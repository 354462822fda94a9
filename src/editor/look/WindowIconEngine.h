#pragma once

#include "LazyIconEngine.h"

#include <QString>

namespace kq {

// The window icon: every size its file holds, read only when the window system first asks for one, so
// that a platform which shows no icon never decodes the large sizes. The file's first image has already
// been read at start-up to tell that the icon can be set.
class WindowIconEngine : public LazyIconEngine {
  public:
    explicit WindowIconEngine(const QString& path);

    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

    // Every image of the file as one icon; a null icon when the first image cannot be read.
    static QIcon read(const QString& path);

  protected:
    QIcon load() const override;

  private:
    QString m_path;
};

} // namespace kq
