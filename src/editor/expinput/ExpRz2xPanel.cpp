/*
 * Builds four stacked rows, each a name entry with a command row under it, over consecutive slots
 * starting at kFirstRz2xSlot. Names travel through bindings: showDocument fills the entries from
 * the document, and Enter or enter_name takes the typed text back. The command rows are outside
 * that binding list, so showDocument refreshes them one by one. Whether the rows count as shown is
 * read from the x position of the inner frame, not from Qt's visibility flag.
 */
#include "ExpRz2xPanel.h"

#include "ExpInputWidgets.h"
#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/shared/CommandRow.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "model/CommandTypes.h"
#include "model/IA.h"
#include "model/Slots.h"

#include <QLabel>

namespace kq {

namespace {} // namespace

ExpRz2xPanel::ExpRz2xPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    expinput::buildPanel(this, m_context, QStringLiteral("frame_exp_rz2x"), QStringLiteral("rc370x450.png"),
                         QSize(370, 450), QStringLiteral("RZ-2x (Expr 1 only)"),
                         p.windows ? QRect(80, 5, 230, 30) : QRect(70, 5, 230, 30));
    const expinput::InputFrame inner = expinput::inputFrame(
        this, m_context, QStringLiteral("frame_act_as_rz2x_inner"), QRect(expinput::kShownX, 40, 350, 400));
    m_inner = inner.frame;
    QWidget* area = inner.area;
    m_bindings = new BindingList(m_context, this);

    const std::array<const char*, 4> captions{"Left Button - Normal Press", "Left Button - Long Press",
                                              "Right Button - Normal Press", "Right Button - Long Press"};
    for (int nr = 0; nr < 4; ++nr) {
        const auto i = static_cast<std::size_t>(nr);
        // Rows are 100 pixels apart: for nr 2 the caption sits at y 200, the name entry at 230 and
        // the command row at 260.
        const int y0 = 100 * nr;
        expinput::frameLabel(area, m_context, QStringLiteral("label_rz2x_%1").arg(nr),
                             QString::fromLatin1(captions[i]), QRect(5, y0, 190, 30));
        auto* entry = new AsciiLineEdit(area);
        entry->setObjectName(QStringLiteral("entry_name_rz2x_%1").arg(nr));
        entry->setFont(p.FONT);
        entry->setGeometry(5, y0 + 30, 100, 25);
        styles::fitWhenShown(
            entry, [entry] { styles::fitEntryFont(entry, kSlotNameLength, styles::nameCharacters()); });
        const auto slot = static_cast<std::size_t>(kFirstRz2xSlot + nr);
        // The accessors outlive this pass of the loop, so they capture the slot number by value
        // and look the slot up in whichever document they are given.
        const TextField name{[slot](const EditorDocument& d) { return d.ias[slot].name; },
                             [slot](EditorDocument& d, const std::string& v) { d.ias[slot].name = v; }};
        // Enter: the first eight characters become the slot's name, the rest is cut from the entry.
        m_nameBindings[i] =
            &m_bindings->add(Binding::text(entry, name, OnEnter,
                                           [](const QString& text) {
                                               // The cut comes after the conversion, so the limit
                                               // counts bytes: "Distortion" becomes "Distorti", and
                                               // a shorter or empty text passes unchanged.
                                               return AsciiLineEdit::toBytes(text).substr(0, kSlotNameLength);
                                           })
                                 .typedWords([nr](const EditorDocument&) {
                                     return QStringLiteral("the name typed for RZ-2x row %1").arg(nr + 1);
                                 }),
                             QStringLiteral("Rename RZ-2x button"));
        m_names[i] = entry;
        m_rows[i] = new CommandRow(m_context, area, nr, true, y0 + 60);
    }
}

void ExpRz2xPanel::showDocument() {
    m_bindings->show(true);
    for (CommandRow* row : m_rows) {
        row->showCommand();
    }
}

void ExpRz2xPanel::showRows(bool shown) {
    expinput::showAt(m_inner, shown);
}

bool ExpRz2xPanel::areRowsShown() const {
    return m_inner->x() >= 0;
}

// Sets the type and leaves the command's other fields alone. Being static it cannot refresh the
// row, which follows when it is next shown.
void ExpRz2xPanel::clearFirstRow(EditorDocument& doc) {
    doc.ias[kFirstRz2xSlot].cmd[0].type = TYPE_NONE;
}

// nr indexes the array unchecked, so it must be 0 to 3.
void ExpRz2xPanel::enter_name(int nr) {
    m_bindings->take(*m_nameBindings[static_cast<std::size_t>(nr)]);
}

} // namespace kq
