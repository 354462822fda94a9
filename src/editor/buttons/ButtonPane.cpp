/*
 * Builds the widgets for one press of the selected footswitch, normal or long by m_isnp, and ties
 * them to fields of the document. The constructor creates the widgets first and calls
 * buildBindings last, because the bindings need them. From then on data runs both ways through
 * m_bindings: showSlot fills the widgets from the slot, while the handlers and storeTyped carry
 * values back. The pane keeps no copy of the slot and looks the selection up in the document when
 * it needs it. For an A-D button the colour, flags, group and hold-type combo are pushed out of
 * view and later put back from remembered places.
 */
#include "ButtonPane.h"

#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/HiddenX.h"
#include "editor/look/Styles.h"
#include "editor/shared/CommandRow.h"
#include "editor/widgets/AsciiLineEdit.h"
#include "editor/widgets/PictureView.h"
#include "model/Catalogue.h"
#include "model/IA.h"
#include "model/Slots.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kq {

namespace {

// Changes x alone, so the size and the y stay the same. The true place is lost once the result is
// applied and has to be kept elsewhere, as m_flagWidgets and m_holdtypePlace do.
QRect hiddenPlace(const QRect& place) {
    return QRect(kHiddenX, place.y(), place.width(), place.height());
}

// The order is kept, which matters because the position in a combo box is what the slot stores.
QStringList toStringList(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) {
        list << QString::fromStdString(item);
    }
    return list;
}

} // namespace

// The suffix keeps the object names of the two panes apart, as most of the same widgets exist in
// both.
ButtonPane::ButtonPane(EditorContext& context, bool isnp, QWidget* parent)
    : QWidget(parent), m_context(context), m_isnp(isnp),
      m_suffix(isnp ? QStringLiteral("_np") : QStringLiteral("_lp")) {
    const UiProfile& p = context.profile;
    setObjectName(QStringLiteral("frame") + m_suffix);
    styles::setColors(this, p.kleur_front, p.kleur_back);

    // Created first, so that the labels and entries made after it lie on top of the picture.
    auto* background = new PictureView(context.pictures, QStringLiteral("rc345x490.png"), this);
    background->setObjectName(QStringLiteral("label_background") + m_suffix);
    background->setGeometry(0, 0, 345, 490);

    if (isnp) {
        makeLabel(QStringLiteral("label_title_np"), QStringLiteral("Normal Press"), p.FONT_BIG,
                  QRect(100, 5, 150, 30), Qt::AlignCenter);
    } else {
        makeLabel(QStringLiteral("label_title_lp"), QStringLiteral("Long Press"), p.FONT_BIG,
                  QRect(115, 5, 120, 30), Qt::AlignCenter);
    }
    m_header = makeLabel(QStringLiteral("label_ia") + m_suffix, QStringLiteral("IA"), p.FONT_BIG,
                         QRect(150, 33, 60, 30), Qt::AlignCenter);

    if (!isnp) {
        makeLabel(QStringLiteral("label_holdtype"), QStringLiteral("hold-type"), p.FONT_MIDDLE,
                  QRect(23, 70, 90, 25));
        makeLabel(QStringLiteral("label_trigger_only"), QStringLiteral("trigger-only"), p.FONT,
                  p.windows ? QRect(125, 70, 110, 30) : QRect(125, 68, 110, 30));
        // The combo covers the "trigger-only" label. When showSlot moves the combo away for an A-D
        // button, the label beneath comes into view and takes its place.
        m_comboHoldtype = new QComboBox(this);
        m_comboHoldtype->setObjectName(QStringLiteral("combobox_holdtype"));
        m_comboHoldtype->addItems(toStringList(catalogue::holdtypes()));
        m_comboHoldtype->setCurrentIndex(0);
        m_holdtypePlace = p.windows ? QRect(125, 70, 110, 28) : QRect(125, 65, 110, 28);
        m_comboHoldtype->setGeometry(m_holdtypePlace);
        m_comboHoldtype->raise(); // over the "trigger-only" label
    }

    makeLabel(QStringLiteral("label_name") + m_suffix, QStringLiteral("name"), p.FONT,
              QRect(23, 100, 150, 30));
    m_entryName = new AsciiLineEdit(this);
    m_entryName->setObjectName(QStringLiteral("entry_name") + m_suffix);
    m_entryName->setFont(p.FONT);
    m_entryName->setGeometry(23, 130, 100, 30);
    styles::fitEntryFont(m_entryName, kSlotNameLength, styles::nameCharacters());

    buildFlags();

    makeLabel(QStringLiteral("label_command") + m_suffix, QStringLiteral("command"), p.FONT,
              QRect(23, 215, 150, 25));
    // The rows lie 35 pixels apart, from y 240 to 415, above the group row at 455. The Long Press
    // pane passes 6-11 where the Normal Press pane passes 0-5, so the numbers differ between the
    // two panes.
    for (int k = 0; k < 6; ++k) {
        m_rows[static_cast<std::size_t>(k)] =
            new CommandRow(context, this, isnp ? k : 6 + k, false, 240 + 35 * k);
    }

    buildGroupRow();
    buildPictureButtons();
    buildBindings();
}

// The pointers kept here refer to what add returns, so those references must stay valid while
// further bindings are added.
void ButtonPane::buildBindings() {
    m_bindings = new BindingList(m_context, this);
    // The name, colour, flags and group widgets show the shown slot; for an A-D button the colour, flags
    // and group are hidden and store nothing.
    const auto slotName = TextField{[this](const EditorDocument& d) { return shownSlot(d).name; },
                                    [this](EditorDocument& d, const std::string& v) {
                                        // The slot comes from the context's document, whereas the
                                        // getter above takes the selection from d; the two must
                                        // agree while a value is stored.
                                        d.ias[static_cast<std::size_t>(slot())].name = v;
                                    }};
    m_nameBinding =
        &m_bindings->add(Binding::text(m_entryName, slotName, OnEnter | AtCommit,
                                       [](const QString& text) {
                                           // The cut is made after the conversion, so the limit
                                           // counts the bytes that are stored. A shorter or empty
                                           // name passes whole.
                                           return AsciiLineEdit::toBytes(text).substr(0, kSlotNameLength);
                                       })
                             .editOptions([this] {
                                 // Page B and A-D names reach the grid at the next selection.
                                 return EditOptions{m_context.doc.knop >= MAX, 0};
                             })
                             .typedWords([this](const EditorDocument&) {
                                 // The inserted word brings its own trailing space, so the normal
                                 // press reads "the name typed for ..." without a gap and the long
                                 // press "the long-press name typed for ...".
                                 return QStringLiteral("the %1name typed for %2")
                                     .arg(m_isnp ? QString() : QStringLiteral("long-press "),
                                          QString::fromStdString(footswitchWords(slot())));
                             }),
                         QStringLiteral("Rename footswitch"));
    // Takes a pointer to an int member, so that colour and group share one rule: the getter reads
    // the shown slot even for an A-D button, while the setter drops the value when flagsSlot gives
    // -1.
    const auto flagsField = [this](int IA::*member) {
        return IntField{[this, member](const EditorDocument& d) { return shownSlot(d).*member; },
                        [this, member](EditorDocument& d, const int& v) {
                            if (const int s = flagsSlot(); s >= 0) {
                                d.ias[static_cast<std::size_t>(s)].*member = v;
                            }
                        }};
    };
    // The same for bool members: read as 1 or 0, and a number other than 0 is stored as true.
    const auto flagField = [this](bool IA::*member) {
        return IntField{[this, member](const EditorDocument& d) { return shownSlot(d).*member ? 1 : 0; },
                        [this, member](EditorDocument& d, const int& v) {
                            if (const int s = flagsSlot(); s >= 0) {
                                d.ias[static_cast<std::size_t>(s)].*member = v != 0;
                            }
                        }};
    };
    m_colourBinding =
        &m_bindings->add(Binding::comboIndex(m_comboColor, flagsField(&IA::color), 0).whenShown([this] {
            // Painted from the stored colour and not from the combo's index, so the swatch follows
            // the document.
            paintSwatch(shownSlot(m_context.doc).color);
        }),
                         QStringLiteral("Choose colour"));
    m_glblBinding =
        &m_bindings->add(Binding::flag(m_checkGlbl, flagField(&IA::glbl)), QStringLiteral("Global"));
    m_stepsBinding =
        &m_bindings->add(Binding::flag(m_checkSteps, flagField(&IA::steps)), QStringLiteral("Steps"));
    // The radio ids are the group values set in buildGroupRow. No pointer is kept, because
    // group_changed writes the group itself.
    m_bindings->add(Binding::radio(m_groupButtons, flagsField(&IA::group)), QStringLiteral("Choose group"));
    // The combo is null in the Normal Press pane, which leaves m_holdtypeBinding null too;
    // holdtype_changed depends on that.
    if (m_comboHoldtype) {
        // A hold type the list lacks shows "block" and stays stored until the user picks another.
        const IntField holdtype{
            [](const EditorDocument& d) { return d.ias[static_cast<std::size_t>(d.knoplp)].holdtype; },
            [](EditorDocument& d, const int& v) { d.ias[static_cast<std::size_t>(d.knoplp)].holdtype = v; }};
        m_holdtypeBinding = &m_bindings->add(Binding::comboIndex(m_comboHoldtype, holdtype, 0),
                                             QStringLiteral("Choose hold type"));
    }
}

// Uses the selection of the document passed in, so the answer fits that document and not
// necessarily the one in the context. The reference points into doc and is good for as long as its
// slots are.
const IA& ButtonPane::shownSlot(const EditorDocument& doc) const {
    return doc.ias[static_cast<std::size_t>(m_isnp ? doc.knop : doc.knoplp)];
}

QLabel* ButtonPane::makeLabel(const QString& name, const QString& text, const QFont& font, const QRect& place,
                              Qt::Alignment alignment) {
    const UiProfile& p = m_context.profile;
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment);
    styles::setColors(label, p.kleur_front, p.kleur_back);
    label->setGeometry(place);
    return label;
}

// Widgets placed through remember are the ones showFlagWidgets can move. A new widget that has no
// meaning for an A-D button must go through it too, otherwise it stays on screen there.
void ButtonPane::buildFlags() {
    const UiProfile& p = m_context.profile;
    auto remember = [this](QWidget* widget, const QRect& place) {
        widget->setGeometry(place);
        m_flagWidgets.emplace_back(widget, place);
    };
    auto label = [&](const char* role, const QString& text, const QRect& place) {
        QLabel* l =
            makeLabel(QStringLiteral("label_%1").arg(QLatin1String(role)) + m_suffix, text, p.FONT, place);
        remember(l, place);
    };
    auto checkBox = [&](const char* role, const QRect& place) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("checkbutton_%1").arg(QLatin1String(role)) + m_suffix);
        remember(box, place);
        return box;
    };

    label("glbl", QStringLiteral("global"), QRect(205, 100, 50, 30));
    m_checkGlbl = checkBox("glbl", QRect(210, 135, 19, 16));
    label("steps", QStringLiteral("steps"), QRect(285, 100, 50, 30));
    m_checkSteps = checkBox("steps", QRect(290, 135, 19, 16));

    label("color", QStringLiteral("color"), QRect(23, 160, 100, 30));
    m_comboColor = new QComboBox(this);
    m_comboColor->setObjectName(QStringLiteral("combobox_color") + m_suffix);
    m_comboColor->addItems(toStringList(catalogue::kleuren()));
    m_comboColor->setCurrentIndex(0);
    remember(m_comboColor, QRect(25, 185, 100, 28));

    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("label_swatch") + m_suffix);
    remember(m_swatch, QRect(145, 187, 40, 25));
    // Matches the combo's starting index 0 until a slot is shown.
    paintSwatch(0);
}

void ButtonPane::buildGroupRow() {
    const UiProfile& p = m_context.profile;
    // Corrections for the texts: h moves the choice texts 10 pixels left on Windows, g lowers the
    // texts by 2 pixels elsewhere. The text of choice 2 thus starts at x 190 on Windows and at 200
    // otherwise, with its radio button at 175 on both.
    const int h = p.windows ? 10 : 0;
    const int g = p.windows ? 0 : 2;
    m_frameGroup = new QFrame(this);
    m_frameGroup->setObjectName(QStringLiteral("frame_group") + m_suffix);
    styles::setColors(m_frameGroup, p.kleur_front, p.kleur_back);
    // The frame alone is remembered: the caption, radio buttons and texts are its children and
    // move along with it.
    m_flagWidgets.emplace_back(m_frameGroup, QRect(20, 455, 300, 20));
    m_frameGroup->setGeometry(20, 455, 300, 20);

    auto* caption = new QLabel(QStringLiteral("group:"), m_frameGroup);
    caption->setObjectName(QStringLiteral("label_group") + m_suffix);
    caption->setFont(p.FONT);
    styles::setColors(caption, p.kleur_front, p.kleur_back);
    caption->setGeometry(3, g, 50, 20);

    m_groupButtons = new QButtonGroup(this);
    m_groupButtons->setExclusive(true);
    struct Choice {
        int x;
        int labelX;
        int width;
        const char* text;
    };
    const std::array<Choice, 5> choices{{
        {65, 90, 35, "None"},
        {135, 160, 15, "1"},
        {175, 200, 15, "2"},
        {215, 240, 15, "3"},
        {255, 280, 15, "4"},
    }};
    for (int value = 0; value < 5; ++value) {
        const Choice& c = choices[static_cast<std::size_t>(value)];
        auto* radio = new QRadioButton(m_frameGroup);
        radio->setObjectName(QStringLiteral("radiobutton_group%1_%2").arg(m_suffix).arg(value));
        radio->setGeometry(c.x, 0, 20, 20); // left middle point at (x, 10)
        // The id doubles as the stored group, 0 for "None" and 1-4 for the numbered ones, so
        // reordering the choices would change what gets stored.
        m_groupButtons->addButton(radio, value);

        auto* text = new QLabel(QString::fromLatin1(c.text), m_frameGroup);
        text->setObjectName(QStringLiteral("label_group%1_%2").arg(m_suffix).arg(value));
        text->setFont(p.FONT);
        styles::setColors(text, p.kleur_front, p.kleur_back);
        text->setGeometry(c.labelX - h, g, c.width, 20);
    }
    m_groupButtons->button(0)->setChecked(true);
}

void ButtonPane::buildPictureButtons() {
    const UiProfile& p = m_context.profile;
    const int y = p.windows ? 10 : 12;
    // The order decides the number sent with the signal, as type is i + 1. Each word also names
    // the icon file, the object and the tooltip, so renaming one here changes all three.
    const std::array<const char*, 3> pictures{"copy", "paste", "clear"};
    for (int i = 0; i < 3; ++i) {
        const QString role = QString::fromLatin1(pictures[static_cast<std::size_t>(i)]);
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("button_") + role + m_suffix);
        button->setIcon(m_context.pictures.icon(role + QStringLiteral(".png")));
        button->setIconSize(QSize(20, 20));
        button->setFlat(true);
        button->setToolTip(role);
        styles::setButtonLook(button, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
        // The buttons start at x 265, 290 and 315; the last ends at 335, inside the 345 pixels of
        // the background.
        button->setGeometry(265 + 25 * i, y, 20, 20);
        const int type = i + 1;
        connect(button, &QPushButton::clicked, this, [this, type] { emit copyPasteClearClicked(type); });
    }
}

// Looked up at each call, so a result kept across a change of selection is out of date.
int ButtonPane::slot() const {
    return m_isnp ? m_context.doc.knop : m_context.doc.knoplp;
}

// The partner is computed as knop + MAX, so 5 gives 23 and 40 gives 58, after the check that knop
// lies in the grid. Callers must test for -1 before they index with the result.
int ButtonPane::flagsSlot() const {
    const int knop = m_context.doc.knop;
    if (!isGridSlot(knop)) {
        return -1;
    }
    return m_isnp ? knop : knop + MAX;
}

void ButtonPane::paintSwatch(int color) {
    styles::setColors(m_swatch, m_context.profile.kleur_front, m_context.profile.color(color));
}

// Works from the remembered places and not from where the widgets are now, so asking for the same
// state twice changes nothing more.
void ButtonPane::showFlagWidgets(bool shown) {
    for (const auto& [widget, place] : m_flagWidgets) {
        widget->setGeometry(shown ? place : hiddenPlace(place));
    }
}

// Writes into doc and opens no edit of its own. The name goes to the slot selected at the time of
// the call, so this has to run before the selection moves; otherwise a name typed for the old slot
// would land in the new one.
void ButtonPane::storeTyped(EditorDocument& doc) {
    m_bindings->storeTyped(AtCommit, doc);
    for (CommandRow* row : m_rows) {
        row->storeTyped(doc);
    }
}

// To be called once the selection has changed, since the caption, the places and the values all
// follow from it.
void ButtonPane::showSlot() {
    const bool grid = isGridSlot(m_context.doc.knop);
    m_header->setText(QString::fromStdString(paneCaption(slot())));
    showFlagWidgets(grid);
    // Handled apart from the flag widgets, as the combo exists in the Long Press pane alone and
    // its place is kept in its own field.
    if (m_comboHoldtype) {
        m_comboHoldtype->setGeometry(grid ? m_holdtypePlace : hiddenPlace(m_holdtypePlace));
    }
    m_bindings->show(true);
    for (CommandRow* row : m_rows) {
        row->showCommand();
    }
}

// Hands over to the binding, which holds the length limit and the choice of slot, so neither is
// repeated here.
void ButtonPane::enter_name() {
    m_bindings->take(*m_nameBinding);
}

void ButtonPane::kleur_changed() {
    m_bindings->take(*m_colourBinding);
}

// 1 stands for "global" and 2 for "steps"; other numbers are ignored.
void ButtonPane::checkbutton_changed(int type) {
    if (type == 1 || type == 2) {
        m_bindings->take(*(type == 1 ? m_glblBinding : m_stepsBinding));
    }
}

// The group arrives as an argument and not from the radio buttons, so it is stored directly and
// the bindings then show the document again, which brings the checked button in line with the
// stored value. With an A-D button selected flagsSlot gives -1 and no slot changes. grp is not
// checked, so callers keep to the ids 0-4.
void ButtonPane::group_changed(int grp) {
    m_context.editor.edit(QStringLiteral("Choose group"), [this, grp](EditorDocument& doc) {
        if (const int s = flagsSlot(); s >= 0) {
            doc.ias[static_cast<std::size_t>(s)].group = grp;
        }
    });
    m_bindings->show(true);
}

// Does nothing in the Normal Press pane, which has no such binding.
void ButtonPane::holdtype_changed() {
    if (m_holdtypeBinding) {
        m_bindings->take(*m_holdtypeBinding);
    }
}

} // namespace kq
