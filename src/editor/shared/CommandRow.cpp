/*
 * Builds one row of widgets and keeps it in step with one Cmd of the document. To display,
 * showShape() reads target() and adjust_layout_ccch() places the widgets for its type. A user's
 * choice in a combo goes back through cmd_changed(), afx_changed() or special_changed() to
 * store(), which edits the document, while the numbers in the value fields travel through the
 * bindings. m_shown holds the command last displayed, so that a refresh can skip a row whose
 * command is unchanged.
 */
#include "CommandRow.h"

#include "editor/editing/EditorContext.h"
#include "editor/look/HiddenX.h"
#include "editor/look/Styles.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/ListComboBox.h"
#include "editor/widgets/SettingWidgets.h"
#include "model/Catalogue.h"
#include "model/CommandShape.h"
#include "model/CommandTypes.h"
#include "model/Slots.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace kq {

namespace {

// Widgets out of sight stand at this x, at their own y.

constexpr int kLabelCcX = 190;
constexpr int kSpinCcX = 210;
constexpr int kLabelChX = 265;
constexpr int kSpinChX = 285;
// The combos share the strip of the value fields: a block combo at 185 covers the cc label at 190.
// Widgets that are not in use therefore have to move out of sight.
constexpr int kBlockX = 185;
constexpr int kOptionX = 210;
constexpr int kOptionPairX = 270;
constexpr int kOptionWidth = 70;
constexpr int kComboHeight = 28;
constexpr int kFieldHeight = 25;

// The colour names as a choice list whose codes are the colour indexes.
const ChoiceList& colourChoices() {
    // Built once, at the first call. The list must keep its address, because fillSpecial()
    // recognises a list by its pointer.
    static const ChoiceList list = [] {
        ChoiceList l;
        const auto& names = catalogue::kleuren();
        for (std::size_t i = 0; i < names.size(); ++i) {
            l.push_back(Choice{names[i], static_cast<int>(i)});
        }
        return l;
    }();
    return list;
}

// Only the captions go into the combo. The codes stay in the list, so codeOf() has to find them
// again by caption.
void fillCombo(QComboBox* combo, const ChoiceList& list) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(list.size()));
    for (const Choice& c : list) {
        items << QString::fromStdString(c.caption);
    }
    ui::fillItems(combo, items);
}

// Looks the code up by caption and not by position, so the list may differ from the one that
// filled the combo. The result can be empty, which callers have to handle.
std::optional<int> codeOf(const ChoiceList& list, const QComboBox* combo) {
    return getNumber(list, combo->currentText().toStdString());
}

} // namespace

// The row and its widgets are all children of parent, which deletes them.
CommandRow::CommandRow(EditorContext& context, QWidget* parent, int row, bool isrz2x, int y)
    : QObject(parent), m_context(context), m_row(row), m_isrz2x(isrz2x), m_y(y) {
    const UiProfile& p = context.profile;
    const QString suffix = QStringLiteral("_%1").arg(row);
    const QString kind = isrz2x ? QStringLiteral("rz2x_") : QString();
    auto name = [&](const char* base, const char* role) {
        return QString::fromLatin1(base) + kind + QString::fromLatin1(role) + suffix;
    };
    auto makeLabel = [&](const QString& objectName, const QString& text, const QFont& font) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(objectName);
        label->setFont(font);
        styles::setColors(label, p.kleur_front, p.kleur_back);
        return label;
    };

    int comboX = 5;
    int ccWidth = 50;
    if (!isrz2x) {
        // Rows 0..5 and 6..11 both show 1..6: row 8 gives 8 % 6 + 1 = 3.
        m_labelNr = makeLabel(QStringLiteral("label_nr") + suffix, QString::number(row % 6 + 1), p.FONT_BIG);
        m_labelNr->setGeometry(5, y, 20, 30);
        comboX = 23;
        ccWidth = 55;
    }

    m_comboCmd = new QComboBox(parent);
    m_comboCmd->setObjectName(name("combobox_", "cmd"));
    fillCombo(m_comboCmd, commandList());
    m_comboCmd->setCurrentIndex(0);
    m_comboCmd->setMaxVisibleItems(20);
    m_comboCmd->setGeometry(comboX, y, 160, kComboHeight);

    m_labelCc = makeLabel(name("label_", "cc"), QStringLiteral("cc"), p.FONT);
    m_labelCc->setGeometry(kLabelCcX, y, 20, kFieldHeight);
    m_spinCc = new KqSpinBox(parent);
    m_spinCc->setObjectName(name("spinbox_", "cc"));
    // Only a starting range; adjust_layout_ccch() sets the one that belongs to the command type.
    m_spinCc->setRange(0, 127);
    m_spinCc->setNumber(1);
    m_spinCc->setGeometry(kSpinCcX, y, ccWidth, kFieldHeight);

    m_labelCh = makeLabel(name("label_", "ch"), QStringLiteral("ch"), p.FONT);
    m_labelCh->setGeometry(kLabelChX, y, 20, kFieldHeight);
    m_spinCh = new KqSpinBox(parent);
    m_spinCh->setObjectName(name("spinbox_", "ch"));
    m_spinCh->setRange(0, 127);
    m_spinCh->setNumber(1);
    m_spinCh->setGeometry(kSpinChX, y, 50, kFieldHeight);

    m_comboAfx = new ListComboBox(parent);
    m_comboAfx->setObjectName(name("combobox_", "afx"));
    fillCombo(m_comboAfx, catalogue::afx());
    m_comboAfx->setCurrentIndex(0);
    m_comboAfx->setMaxVisibleItems(20);
    m_comboAfx->setGeometry(kHiddenX, y, 150, kComboHeight);

    m_comboSpecial = new ListComboBox(parent);
    m_comboSpecial->setObjectName(name("combobox_", "special"));
    // Filled through fillSpecial() so that m_specialList agrees with the combo from the start.
    fillSpecial(&catalogue::looperFractal());
    m_comboSpecial->setCurrentIndex(0);
    m_comboSpecial->setGeometry(kHiddenX, y, kOptionWidth, kComboHeight);
    // The narrow combos open lists wide enough for their longest captions.
    m_comboAfx->setPopupMinimumWidth(150);
    m_comboSpecial->setPopupMinimumWidth(110);

    // The bindings: the command combo with the row's shape and its block and option combos follow the
    // command; the value fields store on an arrow click, pane rows also at the commit, and RZ-2x rows, which
    // have no commit, when typing is confirmed by Enter or Tab.
    m_bindings = new BindingList(context, this);
    m_bindings->add(Binding::custom(m_comboCmd, [this](bool force) { showShape(force); }), QString());
    const unsigned valueReads = isrz2x ? OnArrow | OnConfirm : OnArrow | AtCommit;
    // The first turn binds cc, the second ch. The lambdas outlive the loop, so they capture isCc
    // by value.
    for (const bool isCc : {true, false}) {
        IntField field{
            [this, isCc](const EditorDocument& d) {
                const Cmd& c = targetIn(d);
                return isCc ? c.cc : c.ch;
            },
            [this, isCc](EditorDocument& d, const int& v) { (isCc ? targetIn(d).cc : targetIn(d).ch) = v; }};
        // Turns a typed number into the one to store. For TYPE_SCENES 12 becomes 8 and -3 becomes
        // 0; the ch of TYPE_SYSEX has no limit, so 200 stays 200. The type is read from d, the
        // document handed in.
        const auto rule = [this, isCc](int typed, const EditorDocument& d) -> std::optional<int> {
            const Cmd& c = targetIn(d);
            if (isChooserType(c.type)) {
                return std::nullopt; // set by the block and option combos
            }
            const int value = typed < 0 ? 0 : typed;
            const Limits limits = commitLimits(c.type);
            const std::optional<int> max = isCc ? limits.cc : limits.ch;
            return max ? cch_check(value, *max) : value;
        };
        const auto words = [this](const EditorDocument& d) {
            // The same choice of slot as in targetIn(), so the words name the command that
            // receives the value.
            const int slot = m_row < 6 ? d.knop : d.knoplp;
            return QStringLiteral("the value typed in command %1 of %2%3")
                .arg(m_row % 6 + 1)
                .arg(QString::fromStdString(footswitchWords(slot)),
                     isLongPressSlot(slot) ? QStringLiteral("'s long press") : QString());
        };
        // cch_changed() uses the address kept here later, so the binding has to stay where it is
        // while the list grows.
        Binding& value = m_bindings->add(
            Binding::spin(isCc ? m_spinCc : m_spinCh, field, valueReads).typedRule(rule).typedWords(words),
            isCc ? QStringLiteral("Change cc") : QStringLiteral("Change ch"));
        (isCc ? m_ccBinding : m_chBinding) = &value;
    }

    // Qt emits activated only for a user's choice, not for setCurrentIndex(). Showing a document
    // therefore stores nothing.
    connect(m_comboCmd, &QComboBox::activated, this, [this] { cmd_changed(); });
    connect(m_comboAfx, &QComboBox::activated, this, [this] { afx_changed(); });
    connect(m_comboSpecial, &QComboBox::activated, this, [this] { special_changed(); });
}

// A pane row has its own entry in cmds_text(), indexed by the row number without a check, so the
// row must be in 0..11.
const ChoiceList& CommandRow::commandList() const {
    return m_isrz2x ? catalogue::cmdsrz2x() : *catalogue::cmds_text()[static_cast<std::size_t>(m_row)];
}

// Pane row 8 leads to command index 2 of slot knoplp, row 2 to the same index of slot knop. The
// indexes are not checked, so the selection must hold valid slots. The method is const because it
// changes nothing in the row itself, though the caller may write to doc through the result.
Cmd& CommandRow::targetIn(EditorDocument& doc) const {
    if (m_isrz2x) {
        return doc.ias[static_cast<std::size_t>(kFirstRz2xSlot + m_row)].cmd[0];
    }
    // The selection is the editor's: the document being edited holds the same as the shown one.
    const int slot = m_row < 6 ? m_context.doc.knop : m_context.doc.knoplp;
    return doc.ias[static_cast<std::size_t>(slot)].cmd[static_cast<std::size_t>(m_row % 6)];
}

// The cast only lets both overloads share one lookup, which writes nothing, and the result is
// const again.
const Cmd& CommandRow::targetIn(const EditorDocument& doc) const {
    return targetIn(const_cast<EditorDocument&>(doc));
}

// Refers to the live document. Changes belong in store(), since a write through this reference
// would bypass the editor.
Cmd& CommandRow::target() const {
    return targetIn(m_context.doc);
}

void CommandRow::showCommand() {
    m_bindings->show(true);
}

void CommandRow::showShape(bool force) {
    const Cmd cmd = target();
    if (!force && m_shown == cmd) {
        return;
    }
    // The combo moves only when the type differs from the one shown. After cmd_changed() the types
    // agree, so a refresh leaves the caption the user chose, even where a lookup by type would
    // lead to another entry.
    if (force || !m_shown || m_shown->type != cmd.type) {
        m_comboCmd->setCurrentIndex(getIndex(commandList(), cmd.type));
    }
    m_shown = cmd;
    adjust_layout_ccch(cmd.type);
}

// The target is looked up in the document that the edit hands over. change is captured by
// reference, so the callback must run before edit() returns.
void CommandRow::store(const QString& what, const std::function<void(Cmd&)>& change) {
    m_context.editor.edit(what, [this, &change](EditorDocument& doc) { change(targetIn(doc)); });
}

// The typed rule stores nothing for these types. A new type that uses the combos must be added
// here too, or a number left in a field out of sight could replace the combo's choice.
bool CommandRow::isChooserType(int type) {
    switch (type) {
    case TYPE_ONCOLOR:
    case TYPE_OFFCOLOR:
    case TYPE_AFX3_FXBLOCKS:
    case TYPE_AFX3_CHANNELS:
    case TYPE_AFX3_BLOCKCHANNEL:
    case TYPE_AFX3_LOOPER:
    case TYPE_KMPR_STOMPFX:
    case TYPE_KMPR_LOOPER:
    case TYPE_HX_LOOPER:
    case TYPE_QC_LOOPER:
        return true;
    default:
        return false;
    }
}

// The pairs are {cc, ch}: for TYPE_PC a cc of 200 becomes 127 and a ch of 20 becomes 16. An empty
// limit means unlimited, not 0. The arrow ranges come from commandShape() instead.
CommandRow::Limits CommandRow::commitLimits(int type) {
    switch (type) {
    case TYPE_SCENES:
    case TYPE_SCENE_AB:
    case TYPE_AFX3_SCENES:
    case TYPE_AFX3_SCENEAB:
        return {8, 8};
    case TYPE_PC:
    case TYPE_CCONOFF:
    case TYPE_CCOFFON:
    case TYPE_CCONONLY:
    case TYPE_CCONONLYLED:
    case TYPE_CCOFFONLY:
    case TYPE_EXPR1SWAP:
    case TYPE_AUTO1SWAP:
    case TYPE_FAVORITEPRESET:
    case TYPE_NOTEONOFF:
    case TYPE_NOTETRIGGER:
    case TYPE_EXPR2SWAP:
    case TYPE_AUTO2SWAP:
        return {127, 16};
    case TYPE_CCVALUE:
    case TYPE_CC_MIN:
    case TYPE_CC_PLUS:
        return {127, 127};
    case TYPE_SYSEX:
    case TYPE_SYSEX_TOGGLE:
        return {20, std::nullopt};
    case TYPE_AFX12_PRESETS:
        return {512, std::nullopt};
    case TYPE_AFX3_PRESETS:
        return {1024, std::nullopt};
    case TYPE_KMPR_PERFORMANCE:
        return {125, std::nullopt};
    case TYPE_KMPR_RIG:
        return {5, std::nullopt};
    case TYPE_IAONOFF:
    case TYPE_CHILD_IAONOFF:
        return {36, std::nullopt};
    default:
        return {};
    }
}

void CommandRow::commit() {
    m_context.editor.edit(QStringLiteral("Store typed values"),
                          [this](EditorDocument& doc) { storeTyped(doc); });
}

// Covers the bindings read AtCommit, a flag that the value fields of RZ-2x rows do not carry.
void CommandRow::storeTyped(EditorDocument& doc) {
    m_bindings->storeTyped(AtCommit, doc);
}

// Skips the refill when the combo already holds this list, judged by address, so lists must live
// on unchanged. Callers set the current entry afterwards.
void CommandRow::fillSpecial(const ChoiceList* list) {
    if (m_specialList == list) {
        return;
    }
    fillCombo(m_comboSpecial, *list);
    m_specialList = list;
}

// The shape follows the type passed in, but the combo entries come from target(). A new type must
// therefore be stored before this is called.
void CommandRow::adjust_layout_ccch(int type) {
    const CommandShape shape = commandShape(type, m_isrz2x);
    const Cmd& cmd = target();

    // The caption and the field are placed separately: Blank leaves an empty caption in place, and
    // the field is in view only for Shown.
    auto placeValue = [this](QLabel* label, KqSpinBox* field, int labelX, int fieldX, ValueShow how,
                             const char* caption, int max) {
        field->setRange(0, max);
        label->setText(how == ValueShow::Blank ? QString() : QString::fromLatin1(caption));
        label->move(how == ValueShow::Hidden ? kHiddenX : labelX, m_y);
        field->move(how == ValueShow::Shown ? fieldX : kHiddenX, m_y);
    };
    placeValue(m_labelCc, m_spinCc, kLabelCcX, kSpinCcX, shape.cc, shape.ccCaption, shape.ccMax);
    placeValue(m_labelCh, m_spinCh, kLabelChX, kSpinChX, shape.ch, shape.chCaption, shape.chMax);

    int blockWidth = m_comboAfx->width();
    bool blockShown = false;
    int optionX = kHiddenX;
    switch (shape.chooser) {
    case ValueChooser::None:
        break;
    case ValueChooser::Colour:
        fillSpecial(&colourChoices());
        // A value that is no colour index shows no entry rather than a wrong colour.
        m_comboSpecial->setCurrentIndex(cmd.cc >= 0 && cmd.cc < m_comboSpecial->count() ? cmd.cc : -1);
        optionX = kOptionX;
        break;
    case ValueChooser::Block:
        blockShown = true;
        blockWidth = 125;
        break;
    case ValueChooser::BlockChannel:
        blockShown = true;
        blockWidth = 80;
        fillSpecial(&catalogue::channels());
        m_comboSpecial->setCurrentIndex(getIndex(catalogue::channels(), cmd.ch));
        // The block combo ends at 185 + 80 = 265, so the option combo fits beside it at 270. The
        // block is held in cc and the channel in ch.
        optionX = kOptionPairX;
        break;
    case ValueChooser::BlockBlockChannel:
        blockShown = true;
        blockWidth = 80;
        fillSpecial(&catalogue::blockChannels());
        m_comboSpecial->setCurrentIndex(getIndex(catalogue::blockChannels(), cmd.ch));
        optionX = kOptionPairX;
        break;
    case ValueChooser::Looper: {
        // The list is dereferenced below, so a type with the Looper shape must have one.
        const ChoiceList* list = catalogue::looperList(type);
        fillSpecial(list);
        m_comboSpecial->setCurrentIndex(getIndex(*list, cmd.cc));
        optionX = kOptionX;
        break;
    }
    case ValueChooser::Stomp:
        fillSpecial(&catalogue::stomps());
        m_comboSpecial->setCurrentIndex(getIndex(catalogue::stomps(), cmd.cc));
        optionX = kOptionX;
        break;
    }
    if (blockShown) {
        m_comboAfx->setCurrentIndex(getIndex(catalogue::afx(), cmd.cc));
        m_comboAfx->setGeometry(kBlockX, m_y, blockWidth, kComboHeight);
    } else {
        m_comboAfx->move(kHiddenX, m_y);
    }
    // For None and Block, optionX is still kHiddenX, which takes the option combo out of sight.
    m_comboSpecial->setGeometry(optionX, m_y, kOptionWidth, kComboHeight);
}

void CommandRow::cmd_changed() {
    // RZ-2x captions are looked up in cmds1np(), although the combo offers cmdsrz2x(), so a
    // caption offered there must also exist in cmds1np().
    const ChoiceList& lookup = m_isrz2x ? catalogue::cmds1np() : commandList();
    const std::optional<int> code = codeOf(lookup, m_comboCmd);
    if (!code) {
        return; // the combos list only their captions, so this cannot happen
    }
    // The combo keeps showing the chosen caption (a separator row stores "none").
    Cmd shown = target();
    shown.type = *code;
    // Set before the edit, so that a refresh during it finds the row up to date and leaves the
    // combo alone. That is also why the layout is adjusted explicitly below.
    m_shown = shown;
    store(QStringLiteral("Choose command"), [&](Cmd& cmd) { cmd.type = *code; });
    adjust_layout_ccch(*code);
}

void CommandRow::chooseCommand(int position) {
    // This emits no activated signal, so the handler is called directly.
    m_comboCmd->setCurrentIndex(position);
    cmd_changed();
}

void CommandRow::cch_changed(bool is_cc) {
    // The arrows of a value field store what it shows.
    m_bindings->take(*(is_cc ? m_ccBinding : m_chBinding));
}

void CommandRow::afx_changed() {
    // The block goes into cc; ch, which may hold a channel, is left as it is.
    if (const std::optional<int> block = codeOf(catalogue::afx(), m_comboAfx)) {
        store(QStringLiteral("Choose block"), [&](Cmd& cmd) { cmd.cc = *block; });
    }
}

// Mirrors the shapes of adjust_layout_ccch(): colours, looper actions and stomps go into cc,
// channels into ch. When neither value is set no edit is made, and the forced showShape() puts the
// combo back to the stored value.
void CommandRow::special_changed() {
    const Cmd& cmd = target();
    std::optional<int> cc;
    std::optional<int> ch;
    switch (cmd.type) {
    case TYPE_ONCOLOR:
    case TYPE_OFFCOLOR:
        // An RZ-2x row stores no colour.
        if (!m_isrz2x && m_comboSpecial->currentIndex() >= 0) {
            cc = m_comboSpecial->currentIndex();
        }
        break;
    case TYPE_AFX3_LOOPER:
    case TYPE_KMPR_LOOPER:
    case TYPE_HX_LOOPER:
    case TYPE_QC_LOOPER:
        // An RZ-2x row stores no looper action either.
        if (!m_isrz2x) {
            cc = codeOf(*catalogue::looperList(cmd.type), m_comboSpecial);
        }
        break;
    case TYPE_AFX3_CHANNELS:
        ch = codeOf(catalogue::channels(), m_comboSpecial);
        break;
    case TYPE_AFX3_BLOCKCHANNEL:
        ch = codeOf(catalogue::blockChannels(), m_comboSpecial);
        break;
    case TYPE_KMPR_STOMPFX:
        cc = codeOf(catalogue::stomps(), m_comboSpecial);
        break;
    default:
        break;
    }
    if (cc || ch) {
        store(QStringLiteral("Choose option"), [&](Cmd& c) {
            if (cc) {
                c.cc = *cc;
            }
            if (ch) {
                c.ch = *ch;
            }
        });
    }
    // The combo shows what the command holds, also where nothing was stored.
    showShape(true);
}

} // namespace kq
