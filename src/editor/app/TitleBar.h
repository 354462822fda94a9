#pragma once

#include <QWidget>

namespace kq {

class Pictures;
struct UiProfile;

// The strip at the top of the window: the title picture in the middle and the maker's MIDI CC link at the
// right. It lies at the window's top left, so its children stand at the window's own coordinates.
class TitleBar : public QWidget {
    Q_OBJECT

  public:
    TitleBar(const UiProfile& profile, const Pictures& pictures, QWidget* window);
};

} // namespace kq
