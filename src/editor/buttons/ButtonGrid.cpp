/*
 * Draws the footswitches as two notebook pages and turns clicks and drags on them into signals.
 * The constructor builds both pages first and places them last through applyModelLayout, since
 * placement needs the finished cells, buttons and A-D frame. Both pages read one table of
 * positions, m_positions, which placement and the drop test share. Names, colours and hold types
 * are read from the context's document at the moment of painting and are not written here, so a
 * caller that changes them must ask for the labels again. The selection is one slot number, from
 * which paint derives the yellow frame.
 */
#include "ButtonGrid.h"

#include "editor/editing/EditorContext.h"
#include "editor/look/NameColours.h"
#include "editor/look/NotebookStyle.h"
#include "editor/look/Styles.h"
#include "editor/widgets/FootswitchButton.h"
#include "editor/widgets/NameLabel.h"
#include "model/Catalogue.h"

#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kq {

namespace {

// Left edge of the A-D frame while it is out of use: 315 pixels wide, it then ends at -1335, far
// left of the page. The frame is moved instead of hidden, so applyModelLayout switches it by its x
// alone.
constexpr int kAbcdHiddenX = -1650;

} // namespace

ButtonGrid::ButtonGrid(EditorContext& context, QWidget* parent) : QTabWidget(parent), m_context(context) {
    const UiProfile& p = context.profile;
    setObjectName(QStringLiteral("notebook_tabsAB"));
    setGeometry(p.windows ? QRect(3, 10, 495, 493) : QRect(7, 15, 525, 490));
    NotebookStyle::apply(this, p);
    setUsesScrollButtons(false);
    buildPage(0);
    buildPage(1);
    // The table is assigned to itself here and stays as it is; the call gives the cells, so far
    // only sized, their places.
    applyModelLayout(m_positions, false);
}

void ButtonGrid::buildPage(int pageIndex) {
    const UiProfile& p = m_context.profile;
    auto* page = new QWidget;
    page->setObjectName(pageIndex == 0 ? QStringLiteral("page_a") : QStringLiteral("page_b"));
    // Page B in the grey of the window's panels, told apart from page A without leaving the dark look.
    styles::setColors(page, p.kleur_front, pageIndex == 0 ? p.kleur_back : p.kleur_grijs);
    m_pages[static_cast<std::size_t>(pageIndex)] = page;
    addTab(page, pageIndex == 0 ? QStringLiteral(" Page A  ") : QStringLiteral(" Page B  "));
    // Page A starts at slot 0 and page B at MAX2 (36). The loops run over the MAX (18)
    // normal-press slots; buildCell adds the long-press partners at slot + MAX, so page B covers
    // 36-53 and 54-71.
    const int first = pageIndex * MAX2;
    for (int slot = first; slot < first + MAX; ++slot) {
        buildCell(page, slot);
    }
    if (pageIndex == 0) {
        auto* hint = new QLabel(
            QStringLiteral(
                "Drag&Drop: Right click=Swap   Right click+CTRL=Copy   Right click+SHIFT=Copy color"),
            page);
        hint->setObjectName(QStringLiteral("label_dragdrop"));
        hint->setFont(p.FONT_DRAGDROP);
        // Top-aligned and, where the font runs wide, shrunk: the page ends a little below the hint and
        // its visible part is narrower than the label.
        hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        styles::setColors(hint, p.kleur_geel, p.kleur_back);
        hint->setGeometry(p.windows ? -8 : 10, 440, 500, 20);
        styles::fitFont(hint, 480);
        buildAbcdFrame(page);
    }
    // The buttons lie on the page above the cells.
    for (int slot = first; slot < first + MAX; ++slot) {
        // The page, not the cell, is the parent: the buttons then share one coordinate system,
        // which dropTarget relies on when it compares their geometries, and a dragged button is
        // not clipped at its cell's border.
        auto* button = new FootswitchButton(slot, p.mouseButton(p.dragbutton), page);
        button->setObjectName(QStringLiteral("button_knop_%1").arg(slot));
        button->setIcon(m_context.pictures.icon(QStringLiteral("button.png")));
        button->setIconSize(QSize(FootswitchButton::kSize, FootswitchButton::kSize));
        button->setFlat(true);
        styles::setButtonLook(button, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
        // A click leaves the keyboard focus where it is, for example in a text entry.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, slot] { emit buttonPressed(slot); });
        connect(button, &FootswitchButton::dropped, this, &ButtonGrid::buttonDropped);
        m_buttons[static_cast<std::size_t>(slot)] = button;
    }
}

// Gives the cell a size but no place, which comes later from placeCell. The labels are children of
// the widget returned by insideBorder, so their coordinates count from that widget and not from
// the cell's corner.
void ButtonGrid::buildCell(QWidget* page, int slot) {
    const UiProfile& p = m_context.profile;
    auto* cell = new QFrame(page);
    cell->setObjectName(QStringLiteral("frame_knop_%1").arg(slot));
    cell->resize(FootswitchButton::kCellWidth, FootswitchButton::kCellHeight);
    styles::setRidge(cell, p.kleur_back, 2);
    m_cells[static_cast<std::size_t>(slot)] = cell;
    QWidget* inside = styles::insideBorder(cell);

    auto* number = new QLabel(QString::fromStdString(gridNumber(slot)), inside);
    number->setObjectName(QStringLiteral("label_knop_nr_%1").arg(slot));
    number->setFont(p.FONT_KNOP_NR);
    number->setAlignment(Qt::AlignCenter);
    styles::setColors(number, p.kleur_front, p.kleur_back);
    number->setGeometry(0, 35, 20, 20);
    m_numbers[static_cast<std::size_t>(slot)] = number;

    // One turn for the normal press and one for its long-press partner: for slot 36 the labels 36
    // and 54. The second lies 18 pixels lower; at a height of 20 the two rectangles share 2
    // pixels.
    for (const int s : {slot, slot + MAX}) {
        auto* name = new NameLabel(inside);
        name->setObjectName(QStringLiteral("label_knop_name_%1").arg(s));
        name->setFont(s == slot ? p.FONT_KNOP : p.FONT_KNOP_ITALIC);
        // Its flat border is plain background: a long name may use the label's whole width.
        name->setContentsMargins(0, 0, 0, 0);
        styles::setColors(name, p.color(0), p.kleur_back);
        name->setGeometry(2, s == slot ? 0 : 18, 65, 20);
        m_names[static_cast<std::size_t>(s)] = name;
    }

    auto* mark = new QLabel(inside);
    mark->setObjectName(QStringLiteral("label_knop_holdtype_%1").arg(slot + MAX));
    mark->setFont(p.FONT_KNOP_NR);
    mark->setAlignment(Qt::AlignCenter);
    styles::setColors(mark, p.kleur_geel, p.kleur_back);
    // As tall as a line of its font, so that the mark is drawn whole; it ends where a 10-pixel one would.
    const int markHeight = std::max(10, QFontMetrics(mark->font()).height());
    mark->setGeometry(60, 85 - markHeight, 10, markHeight);
    m_holdtypes[static_cast<std::size_t>(slot + MAX)] = mark;
}

// The A-D buttons are plain push buttons kept outside m_buttons, so dropTarget does not consider
// them. A click reports kFirstAbcdSlot + i through the same signal as a grid button, and the
// receiver tells the two kinds apart by the slot number.
void ButtonGrid::buildAbcdFrame(QWidget* page) {
    const UiProfile& p = m_context.profile;
    m_frameAbcd = new QFrame(page);
    m_frameAbcd->setObjectName(QStringLiteral("frame_knop_abcd"));
    styles::setRidge(m_frameAbcd, p.kleur_back, 2);
    m_frameAbcd->setGeometry(kAbcdHiddenX, 3, 315, 80);
    QWidget* inside = styles::insideBorder(m_frameAbcd);
    for (int i = 0; i < 4; ++i) {
        auto* letter = new QLabel(QString(QChar('A' + i)), inside);
        letter->setObjectName(QStringLiteral("label_knop_abcd_%1").arg(i));
        letter->setFont(p.FONT_BIG);
        letter->setAlignment(Qt::AlignCenter);
        styles::setColors(letter, p.kleur_front, p.kleur_back);
        letter->setGeometry(80 * i + 25, 0, 30, 30);

        auto* button = new QPushButton(inside);
        const int slot = kFirstAbcdSlot + i;
        button->setObjectName(QStringLiteral("button_knop_abcd_%1").arg(i));
        button->setIcon(m_context.pictures.icon(QStringLiteral("button.png")));
        button->setIconSize(QSize(FootswitchButton::kSize, FootswitchButton::kSize));
        button->setFlat(true);
        styles::setButtonLook(button, styles::ButtonLook::flat(p.kleur_btn_front, p.kleur_btn_back));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(80 * i + 20, 30, FootswitchButton::kSize, FootswitchButton::kSize);
        connect(button, &QPushButton::clicked, this, [this, slot] { emit buttonPressed(slot); });
        m_abcdButtons[static_cast<std::size_t>(i)] = button;
    }
}

void ButtonGrid::applyModelLayout(const GridPositions& positions, bool showAbcd) {
    // Must be stored before the loop, because placeCell and placeButton read it. One position p
    // serves both pages: slot p on page A and slot 36 + p on page B.
    m_positions = positions;
    m_frameAbcd->setGeometry(showAbcd ? (m_context.profile.windows ? 165 : 180) : kAbcdHiddenX, 3, 315, 80);
    for (int p = 0; p < MAX; ++p) {
        placeCell(p);
        placeCell(MAX2 + p);
    }
}

void ButtonGrid::placeCell(int slot) {
    const GridPoint at = m_positions[static_cast<std::size_t>(positionOf(slot))];
    m_cells[static_cast<std::size_t>(slot)]->setGeometry(at.x, at.y, FootswitchButton::kCellWidth,
                                                         FootswitchButton::kCellHeight);
    placeButton(slot);
}

// The offset btnx, btny counts from the cell's corner, as cell and button are both children of the
// page. The cell itself is not touched, so calling this alone after a drag undoes the button's
// move.
void ButtonGrid::placeButton(int slot) {
    const GridPoint at = m_positions[static_cast<std::size_t>(positionOf(slot))];
    m_buttons[static_cast<std::size_t>(slot)]->setGeometry(at.x + m_context.profile.btnx,
                                                           at.y + m_context.profile.btny,
                                                           FootswitchButton::kSize, FootswitchButton::kSize);
}

// Works from the dragged button's current geometry, so it has to be asked before placeButton puts
// that button back. The lowest overlapping slot wins, even if a later one is covered more.
int ButtonGrid::dropTarget(int slot) const {
    const QRect dragged = m_buttons[static_cast<std::size_t>(slot)]->geometry();
    const int first = slot < MAX2 ? 0 : MAX2;
    for (int i = first; i < first + MAX; ++i) {
        if (i == slot || m_positions[static_cast<std::size_t>(positionOf(i))] == kHiddenCell) {
            continue;
        }
        const QRect candidate = m_buttons[static_cast<std::size_t>(i)]->geometry();
        // Overlap by at least one pixel; touching edges do not count.
        if (dragged.x() < candidate.x() + candidate.width() &&
            dragged.x() + dragged.width() > candidate.x() &&
            dragged.y() < candidate.y() + candidate.height() &&
            dragged.y() + dragged.height() > candidate.y()) {
            return i;
        }
    }
    return -1;
}

// Indexes without a check, so the slot must be a grid slot; showLabel and paintLabel test for that
// first.
void ButtonGrid::paint(int slot) {
    const UiProfile& p = m_context.profile;
    // A long-press slot shares the cell of its normal press: 20 gives 2 and 56 gives 38. Painting
    // either of the two therefore also sets the cell's frame.
    const int normal = isLongPressSlot(slot) ? slot - MAX : slot;
    // The name in its LED colour, readable on the black; the selected footswitch's cell has a yellow frame,
    // which leaves its names as readable as the others.
    styles::setColors(
        m_names[static_cast<std::size_t>(slot)],
        NameColours::onBackground(p, m_context.doc.ias[static_cast<std::size_t>(slot)].color, p.kleur_back),
        p.kleur_back);
    styles::setRidgeColour(m_cells[static_cast<std::size_t>(normal)],
                           normal == m_selected ? p.kleur_geel : QColor());
}

void ButtonGrid::showLabel(int slot) {
    if (!isGridSlot(slot)) {
        return;
    }
    const std::string& name = m_context.doc.ias[static_cast<std::size_t>(slot)].name;
    // The length is passed along, so the bytes become Latin-1 characters one to one, and an empty
    // name clears the label.
    m_names[static_cast<std::size_t>(slot)]->setText(
        QString::fromLatin1(name.data(), qsizetype(name.size())));
    paint(slot);
}

void ButtonGrid::paintLabel(int slot) {
    if (isGridSlot(slot)) {
        paint(slot);
    }
}

void ButtonGrid::showHoldtype(int slot) {
    if (!isGridSlot(slot) || !isLongPressSlot(slot)) {
        return;
    }
    const int holdtype = m_context.doc.ias[static_cast<std::size_t>(slot)].holdtype;
    const auto& marks = catalogue::holdtypesshort();
    // A hold type the device does not know (above 3) gets no mark.
    const bool known = holdtype >= 0 && holdtype < static_cast<int>(marks.size());
    // A negative or too large value sets an empty text, so that an earlier mark does not linger.
    m_holdtypes[static_cast<std::size_t>(slot)]->setText(
        known ? QString::fromStdString(marks[static_cast<std::size_t>(holdtype)]) : QString());
}

void ButtonGrid::refreshAll() {
    for (int slot = 0; slot < MAX3; ++slot) {
        showLabel(slot);
        showHoldtype(slot);
    }
}

// Expects a normal-press slot, because the partner is painted as s + MAX; a slot outside the grid,
// such as an A-D button, clears the selection. m_selected changes before the painting since paint
// compares against it: the previous cell then loses its yellow frame and the new one gains it,
// while -1 on either side is skipped.
void ButtonGrid::setSelected(int slot) {
    const int previous = m_selected;
    m_selected = isGridSlot(slot) ? slot : -1;
    for (const int s : {previous, m_selected}) {
        if (s >= 0) {
            paint(s);
            paint(s + MAX);
        }
    }
}

} // namespace kq
