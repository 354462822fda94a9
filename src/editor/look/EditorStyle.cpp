/*
 * Draws the editor's entries, indicators and buttons over a Fusion base, in three colours taken
 * from the profile. install() puts the style, its palette and the font on the application;
 * polish() then gives entries their own light palette. The geometry methods (pixelMetric,
 * subElementRect, subControlRect) and the drawing methods share the same size constants, so a
 * change to one place moves both what is painted and what answers the mouse. Whatever is not
 * handled here goes on to QProxyStyle. Text that does not fit is drawn in a smaller font, in
 * drawItemText and for list rows in drawControl.
 */
#include "EditorStyle.h"

#include "Styles.h"
#include "UiProfile.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace kq {

namespace {

bool isIndicatorWidget(const QWidget* widget) {
    return qobject_cast<const QCheckBox*>(widget) != nullptr ||
           qobject_cast<const QRadioButton*>(widget) != nullptr;
}

// False for a null widget or another class as well, because qobject_cast then gives null.
bool isFramedLineEdit(const QWidget* widget) {
    const auto* entry = qobject_cast<const QLineEdit*>(widget);
    return entry != nullptr && entry->hasFrame();
}

// The widgets that take typed text or a choice from a list: light, with dark text.
bool isEntry(const QWidget* widget) {
    if (qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
        qobject_cast<const QComboBox*>(widget) != nullptr ||
        qobject_cast<const QLineEdit*>(widget) != nullptr) {
        return true;
    }
    // A list on a panel, and the open list of a combo box, which looks like the box it belongs to.
    return qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

} // namespace

// The proxy style owns the Fusion style it is given. darker(150) divides the brightness by 1.5, so
// a light colour of value 240 gives an edge of 160; darker(115) gives an arrow area of about 208.
EditorStyle::EditorStyle(const QColor& light, const QColor& dark, const QColor& focus)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_light(light), m_dark(dark),
      m_focus(focus), m_edge(light.darker(150)), m_arrowArea(light.darker(115)) {}

void EditorStyle::install(const UiProfile& profile) {
    const auto* current = qobject_cast<const EditorStyle*>(QApplication::style());
    // A running style with the same three colours is kept, which spares every widget a new polish.
    // A new one belongs to QApplication once it is set. The palette and the font are set in both
    // cases, as the font is not part of this comparison.
    if (current == nullptr || current->m_light != profile.kleur_front ||
        current->m_dark != profile.kleur_back || current->m_focus != profile.kleur_geel) {
        QApplication::setStyle(new EditorStyle(profile.kleur_front, profile.kleur_back, profile.kleur_geel));
    }
    // Dialogs and message boxes look like the window: its colours and its typeface.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(profile.FONT);
}

QPalette EditorStyle::standardPalette() const {
    // Light text on the grey of the window's panels; entries light with dark text (see polish); a
    // selection in the window's yellow with dark text.
    const QColor panel(0x33, 0x33, 0x33);
    QPalette palette(m_light, panel);
    // Each group is filled by itself, so that a disabled widget gets grey text and a darker base
    // while the active and inactive groups stay alike.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? QColor(0x9A, 0x9A, 0x9A) : m_light;
        palette.setColor(group, QPalette::Window, panel);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Button, panel);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Base, disabled ? m_light.darker(130) : m_light);
        palette.setColor(group, QPalette::AlternateBase, m_light.darker(110));
        palette.setColor(group, QPalette::Text, disabled ? QColor(0x55, 0x55, 0x55) : m_dark);
        palette.setColor(group, QPalette::Highlight, m_focus);
        palette.setColor(group, QPalette::HighlightedText, m_dark);
        palette.setColor(group, QPalette::Link, m_focus);
        palette.setColor(group, QPalette::ToolTipBase, m_light);
        palette.setColor(group, QPalette::ToolTipText, m_dark);
        palette.setColor(group, QPalette::PlaceholderText, QColor(0x55, 0x55, 0x55));
        palette.setColor(group, QPalette::BrightText, m_light);
    }
    return palette;
}

int EditorStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    // A combo box opens a list of its rows below it that scrolls, rather than a menu that can fill the
    // screen's height.
    if (hint == SH_ComboBox_Popup) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void EditorStyle::polish(QWidget* widget) {
    // The base style goes first, so that what is set below has the last word.
    QProxyStyle::polish(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setMaxVisibleItems(kComboVisibleRows);
    }
    // A widget given colours of its own (the preset name entry, the SysEx bytes) keeps them.
    if (isEntry(widget) && !widget->testAttribute(Qt::WA_SetPalette)) {
        QPalette palette = widget->palette();
        // setColor without a group writes all three groups, the disabled one included. The
        // disabled colours therefore have to be set after these two loops, or they would be
        // overwritten.
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
            palette.setColor(role, m_dark);
        }
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
            palette.setColor(role, m_light);
        }
        // A disabled entry looks greyed: a darker field with grey text.
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
            palette.setColor(QPalette::Disabled, role, m_light.darker(125));
        }
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
            palette.setColor(QPalette::Disabled, role, QColor(0x40, 0x40, 0x40));
        }
        // This also sets WA_SetPalette on the widget, so a later polish of the same widget passes
        // over the colours.
        widget->setPalette(palette);
    }
}

int EditorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return kCheckSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kRadioSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return kIndicatorSpacing;
    case PM_SpinBoxFrameWidth:
    case PM_ComboBoxFrameWidth:
        return kFrameWidth;
    case PM_DefaultFrameWidth:
        // Other framed widgets ask for this metric too; they keep the base style's width.
        if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
            return kFrameWidth;
        }
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect EditorStyle::indicatorRect(const QRect& rect, bool radio) const {
    const int size = radio ? kRadioSize : kCheckSize;
    // A rectangle smaller than the indicator shrinks it, and it stays square. With a size of 14 in
    // a row 20 high the side is 14 and the top lies 3 pixels down; in a row 10 high the side is 10
    // and the top offset 0.
    const int side = std::min({size, rect.height(), rect.width()});
    // At the left edge, in the middle of the height: where the base style draws it too, and a radio
    // button's place is given by its left middle point.
    return QRect(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
}

QRect EditorStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const {
    switch (element) {
    case SE_CheckBoxIndicator:
    case SE_CheckBoxFocusRect:
        // The focus rectangle is the indicator itself, not the label: the focus is shown by the
        // colour of the indicator's edge.
        return indicatorRect(option->rect, false);
    case SE_RadioButtonIndicator:
    case SE_RadioButtonFocusRect:
        return indicatorRect(option->rect, true);
    case SE_CheckBoxContents:
    case SE_RadioButtonContents: {
        const QRect indicator = indicatorRect(option->rect, element == SE_RadioButtonContents);
        // QRect::right() is the last pixel inside, hence the + 1: an indicator from 0 and 14 wide
        // has right() 13, and the label starts at 14 plus the spacing. The width is held at 0 or
        // more for a widget narrower than its indicator.
        const int left = indicator.right() + 1 + kIndicatorSpacing;
        return QRect(left, option->rect.top(), std::max(0, option->rect.right() + 1 - left),
                     option->rect.height());
    }
    case SE_CheckBoxClickRect:
    case SE_RadioButtonClickRect:
        // The whole box answers a click, not only its small indicator.
        return option->rect;
    case SE_LineEditContents:
        if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
            return isFramedLineEdit(widget)
                       ? option->rect.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth)
                       : option->rect;
        }
        break;
    case SE_PushButtonContents:
    case SE_PushButtonFocusRect:
        if (styles::hasButtonLook(widget)) {
            // The extra pixel is the place of the focus frame that drawButton draws just inside
            // the border: with a border of 2 the text starts 3 pixels in.
            const int inset = styles::buttonLook(widget).borderWidth + 1;
            return option->rect.adjusted(inset, inset, -inset, -inset);
        }
        break;
    default:
        break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect EditorStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    const QRect r = option->rect;
    const int f = kFrameWidth;
    if (control == CC_SpinBox) {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        // An option that is not a spin box option counts as having arrows, here as in
        // drawComplexControl; both have to agree, or arrows would be painted where no area is kept
        // for them.
        const bool arrows = spin == nullptr || spin->buttonSymbols != QAbstractSpinBox::NoButtons;
        const QRect area(r.right() + 1 - f - kSpinArrowWidth, r.top() + f, kSpinArrowWidth,
                         r.height() - 2 * f);
        switch (subControl) {
        case SC_SpinBoxFrame:
            return r;
        // Without arrows the text field runs on to the frame at the right.
        case SC_SpinBoxEditField:
            return QRect(r.left() + f, r.top() + f,
                         (arrows ? area.left() : r.right() + 1 - f) - (r.left() + f), r.height() - 2 * f);
        case SC_SpinBoxUp:
            return arrows ? QRect(area.left(), area.top(), area.width(), area.height() / 2) : QRect();
        // The lower arrow takes the odd pixel, so that the two areas meet without a gap: of a
        // height of 21, the upper gets 10 and the lower 11.
        case SC_SpinBoxDown:
            return arrows ? QRect(area.left(), area.top() + area.height() / 2, area.width(),
                                  area.height() - area.height() / 2)
                          : QRect();
        default:
            break;
        }
    } else if (control == CC_ComboBox) {
        const QRect arrow(r.right() + 1 - f - kComboArrowWidth, r.top() + f, kComboArrowWidth,
                          r.height() - 2 * f);
        switch (subControl) {
        case SC_ComboBoxFrame:
        case SC_ComboBoxListBoxPopup:
            return r;
        case SC_ComboBoxArrow:
            return arrow;
        case SC_ComboBoxEditField: {
            const int left = r.left() + f + kComboTextPadding;
            // One pixel before the arrow is left out for the dividing line that drawComplexControl
            // paints there. With left at 6 and the arrow at 80 the width is 73: the text covers 6
            // to 78 and the line is at 79.
            return QRect(left, r.top() + f, arrow.left() - 1 - left, r.height() - 2 * f);
        }
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QColor EditorStyle::edge(const QStyleOption* option) const {
    return (option->state & State_HasFocus) ? m_focus : m_edge;
}

QColor EditorStyle::indicatorEdge(const QStyleOption* option) const {
    // On the dark panels the light indicator stands out by itself and its edge is a mid grey; on a light
    // window (a dialog) the edge is dark, so that the box still shows.
    const bool lightPanel = option->palette.color(QPalette::Window).lightness() > 128;
    // The focus colour is used on dark panels only; on a light window the dark colour marks the
    // focus.
    if (option->state & State_HasFocus) {
        return lightPanel ? m_dark : m_focus;
    }
    return lightPanel ? m_light.darker(250) : m_edge;
}

void EditorStyle::drawEntryFrame(QPainter* painter, const QRect& rect, const QStyleOption* option) const {
    styles::paintFrame(*painter, rect, kFrameWidth, edge(option));
}

void EditorStyle::drawArrow(QPainter* painter, const QRect& area, bool up, const QColor& color) {
    // A small solid triangle in the middle of the area, as wide as the area allows.
    const int width = std::max(3, std::min(area.width() - 4, 2 * (area.height() - 2)) | 1);
    const int height = (width + 1) / 2;
    const int left = area.left() + (area.width() - width) / 2;
    const int top = area.top() + (area.height() - height) / 2;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < height; ++row) {
        // For a width of 13, an upward arrow starts with an inset of 6 (one pixel) and a downward
        // arrow with an inset of 0 (the full width).
        const int inset = up ? height - 1 - row : row;
        painter->fillRect(QRect(left + inset, top + row, width - 2 * inset, 1), color);
    }
    painter->restore();
}

void EditorStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (control == CC_SpinBox) {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        const QColor mark = (option->state & State_Enabled) ? m_dark : m_edge;
        if (spin == nullptr || spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
            for (const SubControl part : {SC_SpinBoxUp, SC_SpinBoxDown}) {
                const QRect area = subControlRect(CC_SpinBox, option, part, widget);
                // State_Sunken holds for the whole spin box; activeSubControls tells which of the
                // two arrows is pressed, so that only that one darkens.
                const bool pressed = (option->activeSubControls & part) && (option->state & State_Sunken);
                painter->fillRect(area, pressed ? m_arrowArea.darker(125) : m_arrowArea);
                drawArrow(painter, area, part == SC_SpinBoxUp, mark);
            }
            const QRect up = subControlRect(CC_SpinBox, option, SC_SpinBoxUp, widget);
            painter->fillRect(
                QRect(QPoint(up.left() - 1, up.top()), QPoint(up.left() - 1, option->rect.bottom())), m_edge);
        }
        // Drawn last, over the fill and over the dividing line, which runs down to the bottom edge
        // of the box.
        drawEntryFrame(painter, option->rect, option);
        return;
    }
    if (control == CC_ComboBox) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        // An editable combo box is left to the base style, here and for its label in drawControl.
        if (combo != nullptr && !combo->editable) {
            painter->fillRect(option->rect, option->palette.color(QPalette::Base));
            const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
            // State_On is set while the list is open, State_Sunken while the arrow is held down;
            // the arrow area is darker in both.
            const bool open = (option->state & State_On) || (option->state & State_Sunken);
            painter->fillRect(arrow, open ? m_arrowArea.darker(125) : m_arrowArea);
            painter->fillRect(
                QRect(QPoint(arrow.left() - 1, arrow.top()), QPoint(arrow.left() - 1, arrow.bottom())),
                m_edge);
            drawArrow(painter, arrow, false, (option->state & State_Enabled) ? m_dark : m_edge);
            drawEntryFrame(painter, option->rect, option);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void EditorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox: {
        const QRect r = option->rect;
        const bool enabled = option->state & State_Enabled;
        painter->save();
        painter->fillRect(r, (option->state & State_Sunken) ? m_light.darker(115) : m_light);
        styles::paintFrame(*painter, r, 1, indicatorEdge(option));
        const QColor mark = enabled ? m_dark : m_edge;
        if (option->state & State_On) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            // The tick grows with the box: its pen is a sixth of the width, but at least 2. In a
            // box of 15 by 15 the pen is 2.5 wide and the tick runs, inside an inset square of 10,
            // from (0, 5.5) through (3.8, 10) to (10, 0).
            QPen pen(mark, std::max(2.0, r.width() / 6.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            painter->setPen(pen);
            const QRectF box = QRectF(r).adjusted(2.5, 2.5, -2.5, -2.5);
            QPainterPath tick;
            tick.moveTo(box.left(), box.top() + box.height() * 0.55);
            tick.lineTo(box.left() + box.width() * 0.38, box.bottom());
            tick.lineTo(box.right(), box.top());
            painter->drawPath(tick);
        } else if (option->state & State_NoChange) {
            // A value the editor does not know: a bar, neither ticked nor cleared.
            painter->fillRect(r.adjusted(3, r.height() / 2 - 1, -3, -(r.height() - r.height() / 2 - 1)),
                              mark);
        }
        painter->restore();
        return;
    }
    case PE_IndicatorRadioButton: {
        // A pen of 1 pixel is centred on the outline; moving the outline in by half a pixel keeps
        // the whole stroke inside the rectangle.
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(indicatorEdge(option), 1.0));
        painter->setBrush((option->state & State_Sunken) ? m_light.darker(115) : m_light);
        painter->drawEllipse(r);
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush((option->state & State_Enabled) ? m_dark : m_edge);
            // Half the circle's width: an option rectangle 15 wide gives a circle of 14 and a dot
            // of 7.
            const qreal dot = r.width() * 0.5;
            painter->drawEllipse(QRectF(r.center() - QPointF(dot / 2, dot / 2), QSizeF(dot, dot)));
        }
        painter->restore();
        return;
    }
    case PE_FrameFocusRect:
        // Check boxes, radio buttons and the drawn buttons show the focus in their own frame.
        if (isIndicatorWidget(widget) || styles::hasButtonLook(widget)) {
            return;
        }
        break;
    case PE_PanelLineEdit:
        if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
            painter->fillRect(option->rect, option->palette.color(QPalette::Base));
            // A line edit without a frame gets only its background, so it can sit inside another
            // control's frame.
            if (isFramedLineEdit(widget)) {
                drawEntryFrame(painter, option->rect, option);
            }
            return;
        }
        break;
    case PE_FrameLineEdit:
        if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
            drawEntryFrame(painter, option->rect, option);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void EditorStyle::drawButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const styles::ButtonLook look = styles::buttonLook(widget);
    QColor background = option->palette.color(QPalette::Button);
    // Pressed goes before hover, as a pressed button usually has the mouse over it too. A look
    // that leaves a colour invalid keeps the next choice, in the end the palette's button colour.
    if ((option->state & State_Sunken) && look.pressed.isValid()) {
        background = look.pressed;
    } else if ((option->state & State_MouseOver) && look.hover.isValid()) {
        background = look.hover;
    }
    const QRect r = option->rect;
    painter->save();
    painter->fillRect(r, background);
    switch (look.border) {
    case styles::ButtonLook::Border::None:
        break;
    case styles::ButtonLook::Border::Line:
        styles::paintFrame(*painter, r, look.borderWidth, QColor(0x80, 0x80, 0x80));
        break;
    case styles::ButtonLook::Border::Ridge:
        styles::paintRidge(*painter, r, look.borderWidth);
        break;
    }
    // The focus frame is shown only once the focus was moved with the keyboard, so a mouse click
    // does not leave one on the button.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
        const int inset = look.borderWidth;
        styles::paintFrame(*painter, r.adjusted(inset, inset, -inset, -inset), 1, m_focus);
    }
    painter->restore();
    if (button == nullptr) {
        return;
    }
    if (!button->icon.isNull()) {
        const QIcon::Mode mode = (option->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        // The icon is centred in the whole button, border included, and any text is drawn over it.
        button->icon.paint(painter, r, Qt::AlignCenter, mode);
    }
    if (!button->text.isEmpty()) {
        // Going through proxy() reaches drawItemText below, which shrinks a text too long for the
        // button.
        proxy()->drawItemText(painter, subElementRect(SE_PushButtonContents, option, widget),
                              Qt::AlignCenter | Qt::TextShowMnemonic, option->palette,
                              option->state & State_Enabled, button->text, QPalette::ButtonText);
    }
}

void EditorStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element == CE_PushButton && styles::hasButtonLook(widget)) {
        drawButton(option, painter, widget);
        return;
    }
    if (element == CE_ItemViewItem) {
        // A list row too long for the list is drawn smaller rather than cut short with "...".
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (item != nullptr && !item->text.isEmpty()) {
            // The room is measured without the margin at each side that the base style leaves
            // around a row's text; measured without it, a text that barely fits would still be
            // cut.
            const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect room =
                proxy()->subElementRect(SE_ItemViewItemText, item, widget).adjusted(margin, 0, -margin, 0);
            const int flags = int(item->displayAlignment) | Qt::TextSingleLine;
            if (!styles::fits(item->font, room.size(), flags, item->text)) {
                // The option is const and belongs to the caller, so the smaller font goes into a
                // copy. The metrics have to change with it, since they would otherwise still
                // describe the larger font.
                QStyleOptionViewItem fitted = *item;
                fitted.font = styles::fittedFont(item->font, room.size(), flags, item->text);
                fitted.fontMetrics = QFontMetrics(fitted.font);
                QProxyStyle::drawControl(element, &fitted, painter, widget);
                return;
            }
        }
    }
    if (element == CE_ComboBoxLabel) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        // The label of a combo box that is not editable is drawn wholly here, as its text alone.
        // An empty text draws nothing, and the return keeps the base style from adding its own
        // label.
        if (combo != nullptr && !combo->editable) {
            if (!combo->currentText.isEmpty()) {
                const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
                proxy()->drawItemText(painter, field, Qt::AlignLeft | Qt::AlignVCenter, option->palette,
                                      option->state & State_Enabled, combo->currentText, QPalette::Text);
            }
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void EditorStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                               bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    // The usual case, with the painter's own font; an empty text is not measured at all.
    if (text.isEmpty() || styles::fits(painter->font(), rect.size(), flags, text)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // The smaller font holds for this text only: without the restore the caller's next text would
    // be drawn with it too.
    painter->save();
    painter->setFont(styles::fittedFont(painter->font(), rect.size(), flags, text));
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    painter->restore();
}

} // namespace kq
