#pragma once

#include <QPainter>
#include <QSize>
#include <QString>

// Every picture of the editor, each drawn by a painter onto an image of its exact size. Pictures that
// are shown opaque paint every pixel; the application icon leaves its corners transparent.
namespace kq::art {

void drawTitle(QPainter& painter, const QSize& size);
void drawMidiCc(QPainter& painter, const QSize& size);
void drawLogo(QPainter& painter, const QSize& size);
void drawButtonFace(QPainter& painter, const QSize& size);

// Background of a panel: grey inside for the panels whose labels are grey, black inside for the
// Normal Press and Long Press panes, whose labels stand on the window background.
void drawPanel(QPainter& painter, const QSize& size, bool greyInside);

void drawCopyIcon(QPainter& painter, const QSize& size);
void drawPasteIcon(QPainter& painter, const QSize& size);
void drawClearIcon(QPainter& painter, const QSize& size);
void drawArrow(QPainter& painter, const QSize& size);

// A KQ unit with its footswitches in rows x columns, with the four A-D buttons when abcd is set.
void drawModel(QPainter& painter, const QSize& size, int rows, int columns, bool abcd, const QString& name);

// The wizard's tile of the controlled device at position index (0..13) of its list.
void drawDevice(QPainter& painter, const QSize& size, int index);
QString deviceName(int index);
inline constexpr int kDeviceCount = 14;

// The application and window icon, drawn for the given square size.
void drawAppIcon(QPainter& painter, const QSize& size);

// The icon of a settings image file: a page of records marked with the application's "KQ".
void drawSettingsFileIcon(QPainter& painter, const QSize& size);

} // namespace kq::art
