#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QComboBox;
class QFont;
class QFrame;
class QLabel;
class QWidget;

namespace kq {

class KqSpinBox;
class Pictures;

// Builders for the absolutely placed widgets of the settings tabs.
namespace ui {

// A label with its font and colours; the text is left-aligned and vertically centred unless told.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
              const QFont& font, const QColor& textColor, const QColor& background,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Grows a label about its vertical middle when its text needs more height than it was given, so a big
// font is not cut at the top and bottom; done when the label is first shown. Returns the label.
QLabel* fitHeight(QLabel* label);

// A plain frame filled with one colour.
QFrame* frame(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background);

// A frame with a ridge border.
QFrame* ridgeFrame(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background,
                   int border = 2);

// A view showing a panel's background picture over its whole area, below every later child.
QWidget* panelPicture(QWidget* panel, const Pictures& pictures, const QString& file,
                      const QColor& background);

// A spin box for a value that its binding shows (value: what it shows until then).
KqSpinBox* spinBox(QWidget* parent, const QString& name, const QRect& geometry, int minimum, int maximum,
                   int value = 0);

// A combo box that offers its list only.
QComboBox* comboBox(QWidget* parent, const QString& name, const QRect& geometry, const QStringList& items);

// Fills a combo box with items; separator rows ("== ... ==") are shown as such: centred, dimmed, and no
// choice of their own.
void fillItems(QComboBox* combo, const QStringList& items);

QStringList toQStringList(const std::vector<std::string>& items);

} // namespace ui
} // namespace kq
