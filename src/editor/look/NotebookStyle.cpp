/*
 * Draws a notebook as flat coloured boxes on top of Fusion. apply() sets one shared instance on
 * the tab widget and its tab bar; Qt then asks it for the tab sizes and the places of bar, pane
 * and page before it has them painted. Sizing and painting must agree: the gap that
 * sizeFromContents adds to a tab is the one drawControl leaves unpainted.
 */
#include "NotebookStyle.h"

#include "UiProfile.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace kq {

// The colours are copied, so the profile need not outlive the style. QProxyStyle owns the Fusion
// style it is given.
NotebookStyle::NotebookStyle(const UiProfile& p)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_back(p.kleur_back),
      m_front(p.kleur_front), m_selected(p.kleur_geel) {}

void NotebookStyle::apply(QTabWidget* notebook, const UiProfile& p) {
    auto* style = new NotebookStyle(p);
    // QWidget::setStyle takes no ownership; without a parent the style would leak.
    style->setParent(notebook);
    QFont font = p.FONT_TAB;
    font.setBold(true);
    notebook->tabBar()->setFont(font);
    notebook->setStyle(style);
    // A style set on a widget does not reach its children, so the tab bar needs it set as well.
    notebook->tabBar()->setStyle(style);
    QPalette palette = notebook->palette();
    // The Window colour with auto-fill paints what the style leaves bare, such as the gaps between
    // tabs.
    palette.setColor(QPalette::Window, p.kleur_back);
    notebook->setPalette(palette);
    notebook->setAutoFillBackground(true);
    notebook->tabBar()->setPalette(palette);
    notebook->tabBar()->setAutoFillBackground(true);
}

void NotebookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // Box and text are painted here in one go, so the separate shape and label elements below draw
    // nothing.
    if (element == CE_TabBarTab) {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const QRect box = tab->rect.adjusted(0, 0, -kTabSpacing, 0);
            painter->fillRect(box, (tab->state & State_Selected) ? m_selected : m_front);
            painter->setPen(m_back);
            painter->drawText(box, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
        }
        return;
    }
    if (element == CE_TabBarTabShape || element == CE_TabBarTabLabel) {
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void NotebookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_FrameTabWidget) {
        painter->fillRect(option->rect, m_back);
        return;
    }
    if (element == PE_FrameTabBarBase || element == PE_FrameFocusRect) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize NotebookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
    if (type == CT_TabBarTab) {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const QSize text = tab->fontMetrics.size(Qt::TextShowMnemonic, tab->text);
            // A text of 50 by 16 gives a tab of 64 by 22: 12 for padding and 2 for the gap across,
            // 6 for padding down.
            return {text.width() + 2 * kTabPaddingX + kTabSpacing, text.height() + 2 * kTabPaddingY};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect NotebookStyle::subElementRect(SubElement element, const QStyleOption* option,
                                    const QWidget* widget) const {
    switch (element) {
    case SE_TabWidgetTabBar: {
        QRect bar = QProxyStyle::subElementRect(element, option, widget);
        // Keeps the size Fusion gives the bar but pins it to the notebook's top left corner.
        bar.moveTopLeft(option->rect.topLeft());
        return bar;
    }
    case SE_TabWidgetTabPane: {
        // The pane starts one pixel above the tab bar's lower edge.
        const QRect bar = subElementRect(SE_TabWidgetTabBar, option, widget);
        // With a bar 22 high the pane starts at 21, leaving no seam between them.
        return option->rect.adjusted(0, bar.height() - 1, 0, 0);
    }
    case SE_TabWidgetTabContents:
        return subElementRect(SE_TabWidgetTabPane, option, widget)
            .adjusted(kPaneBorder, kPaneBorder, -kPaneBorder, -kPaneBorder);
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

int NotebookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    // With no overlap or shift, tabs sit side by side and the selected one stays in line.
    case PM_TabBarTabOverlap:
    case PM_TabBarBaseOverlap:
    case PM_TabBarBaseHeight:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace kq
