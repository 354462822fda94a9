#pragma once

#include <QColor>
#include <QProxyStyle>

namespace kq {

struct UiProfile;

// The look of the whole editor, in one place: the widgets keep the small fixed sizes of the layout, so the
// style inside them is slim, like a classic Tk look. Entries, spin boxes and combo boxes are light with dark
// text, a one-pixel frame and narrow arrow areas; check boxes and radio buttons draw a light indicator that
// stands out on the dark panels in both states; push buttons given a ButtonLook are drawn from it; and no
// text is ever cut: where a caption does not fit whole it is drawn in a smaller size of its font.
class EditorStyle : public QProxyStyle {
    Q_OBJECT

  public:
    // light: the fill of entries and indicators; dark: their text and marks; focus: the frame of the
    // widget that has the keyboard focus.
    EditorStyle(const QColor& light, const QColor& dark, const QColor& focus);

    // Makes this the application's style, with the profile's colours (once: both profiles share them).
    static void install(const UiProfile& profile);

    static constexpr int kFrameWidth = 1;
    static constexpr int kSpinArrowWidth = 11;
    static constexpr int kComboArrowWidth = 13;
    static constexpr int kComboTextPadding = 2;
    static constexpr int kCheckSize = 13;
    static constexpr int kRadioSize = 12;
    static constexpr int kIndicatorSpacing = 4;
    // The rows an open combo box list shows before it scrolls.
    static constexpr int kComboVisibleRows = 20;

    QColor light() const { return m_light; }
    QColor dark() const { return m_dark; }

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    // The palette of dialogs and message boxes: the window's colours.
    QPalette standardPalette() const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

  private:
    QRect indicatorRect(const QRect& rect, bool radio) const;
    QColor edge(const QStyleOption* option) const;
    QColor indicatorEdge(const QStyleOption* option) const;
    void drawEntryFrame(QPainter* painter, const QRect& rect, const QStyleOption* option) const;
    static void drawArrow(QPainter* painter, const QRect& area, bool up, const QColor& color);
    void drawButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    QColor m_light;
    QColor m_dark;
    QColor m_focus;
    QColor m_edge;
    QColor m_arrowArea;
};

} // namespace kq
