#pragma once

#include <QColor>
#include <QFont>
#include <QProxyStyle>

class QTabWidget;

namespace kq {

struct UiProfile;

// The look of the editor's notebooks: flat tabs in the front colour with bold text in the background
// colour, the selected tab yellow, and a pane with a 5 pixel border in the background colour. Drawn by a
// proxy style set on the notebook and its tab bar only, so the widgets on the pages keep the plain style
// (a style sheet on the notebook would be matched against every one of them).
class NotebookStyle : public QProxyStyle {
    Q_OBJECT

  public:
    explicit NotebookStyle(const UiProfile& profile);

    // Gives notebook and its tab bar this look; the style belongs to the notebook.
    static void apply(QTabWidget* notebook, const UiProfile& profile);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    static constexpr int kPaneBorder = 5;
    static constexpr int kTabPaddingX = 6;
    static constexpr int kTabPaddingY = 3;
    static constexpr int kTabSpacing = 2;

  private:
    QColor m_back;
    QColor m_front;
    QColor m_selected;
};

} // namespace kq
