/*
 * Builds the SysEx tab: a grid of hexadecimal byte entries in two blocks, a row of prefix bytes,
 * the prefix count and the double check box. The constructor ties each input to the document
 * through the binding list, which carries values both ways. Showing the document also runs the
 * callbacks that place the prefix entries and caption the rows, so the widgets must exist before
 * the first show.
 */
#include "SysexTab.h"

#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingCheckBox.h"
#include "editor/widgets/SettingWidgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace kq {

namespace {

// Changes only a to z and leaves other characters alone, so the text keeps its length, which a
// full Unicode upper-casing does not promise.
QString asciiUpper(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return result;
}

// Enter in an entry: its first two characters in upper case, or "00" when they are no hexadecimal byte.
std::string acceptedByte(const QString& typed) {
    // The cut comes before the check: "7fa" becomes "7F", while "g1" and an empty entry become
    // "00". A single digit passes unpadded, so "f" is stored as "F".
    QString value = asciiUpper(typed.left(2));
    if (!SysexTab::is_hex(value)) {
        value = QStringLiteral("00");
    }
    return value.toStdString();
}

// label counts from 0: label 11 reads "12", or "+" when doubled. The first ten rows keep their
// numbers either way.
QString rowCaption(int label, bool doubled) {
    if (label >= 10 && doubled) {
        return QStringLiteral("+");
    }
    return QString::number(label + 1);
}

} // namespace

SysexTab::SysexTab(EditorContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    m_frame =
        ui::frame(this, QStringLiteral("frame_sysex"), QRect(295 + p.xpresets, 50, 600, 400), p.kleur_grijs);
    ui::panelPicture(m_frame, m_context.pictures, QStringLiteral("rc600x400.png"), p.kleur_grijs);
    m_bindings = new BindingList(m_context, this);

    ui::label(m_frame, QStringLiteral("label_prefix"), QStringLiteral("Prefix"), QRect(12, 17, 200, 20),
              p.FONT, p.kleur_front, p.kleur_grijs);
    ui::fitHeight(ui::label(m_frame, QStringLiteral("label_sysex_hint"),
                            QStringLiteral("Press enter when changing values!"), QRect(150, 10, 350, 20),
                            p.FONT_MIDDLE, QColor(0xff, 0, 0), p.kleur_grijs));

    m_prefix = ui::spinBox(m_frame, QStringLiteral("spinbox_prefix"), QRect(15, 38, 35, 25), 0, 8);
    // The callback reads the count from the document, not from the spin box.
    m_bindings->add(Binding::spin(m_prefix, member(&EditorDocument::var_prefix), OnArrow | OnConfirm | AtSave)
                        .whenShown([this] { prefix_changed(); }),
                    QStringLiteral("Change prefix count"));

    m_double = new SettingCheckBox(m_frame);
    m_double->setObjectName(QStringLiteral("checkbutton_double"));
    m_double->setGeometry(310, 40, 20, 16);
    m_bindings->add(Binding::check(m_double, member(&EditorDocument::var_double)).whenShown([this] {
        checkbutton_double_changed();
    }),
                    QStringLiteral("Double"));
    ui::label(m_frame, QStringLiteral("label_double"), QStringLiteral("double"), QRect(335, 40, 150, 20),
              p.FONT, p.kleur_front, p.kleur_grijs);

    for (int position = 0; position < kSysexCount; ++position) {
        QRect place;
        if (position >= kSysexPrefixStart) {
            place = QRect(50 + 30 * (position - kSysexPrefixStart), kPrefixShownY, 25, 20);
        } else {
            // Each block holds 80 bytes, 8 to a row. Position 93 gives k = 13, so column 5 of row
            // 1 in the right block: x = 340 + 150 = 490, y = 80 + 30 = 110.
            const int k = position % 80;
            place = QRect((position < 80 ? 50 : 340) + 30 * (k % 8), 80 + 30 * (k / 8), 25, 20);
        }
        auto* entry = new QLineEdit(m_frame);
        entry->setObjectName(QStringLiteral("entry_sysex_%1").arg(position));
        entry->setGeometry(place);
        entry->setFrame(false);
        entry->setTextMargins(1, 0, 0, 0);
        styles::setColors(entry, p.kleur_back, p.kleur_front);
        // The lambdas below outlive this pass of the loop, so they capture the index by value.
        const auto k = static_cast<std::size_t>(position);
        const TextField byte{[k](const EditorDocument& d) { return d.sysex[k]; },
                             [k](EditorDocument& d, const std::string& v) { d.sysex[k] = v; }};
        // Counted from 1 to match the row labels: position 93 is byte 6 in row 12.
        const QString words = position >= kSysexPrefixStart
                                  ? QStringLiteral("the prefix byte %1 typed on the SysEx tab")
                                        .arg(position - kSysexPrefixStart + 1)
                                  : QStringLiteral("the byte %1 typed in SysEx row %2")
                                        .arg(position % 8 + 1)
                                        .arg(position / 8 + 1);
        // Keeps the address of the binding that add returns, so enter_sysex can reach it by
        // position; it must stay valid as long as the tab.
        m_entryBindings[k] = &m_bindings->add(
            Binding::text(entry, byte, OnEnter, acceptedByte).typedWords([words](const EditorDocument&) {
                return words;
            }),
            QStringLiteral("Change SysEx byte"));
        m_entries[position] = entry;
    }
    for (int i = 0; i < 20; ++i) {
        const int x = i < 10 ? 20 : 310;
        m_rowLabels[i] = ui::label(m_frame, QStringLiteral("label_sysex_%1").arg(i), rowCaption(i, false),
                                   QRect(x, 75 + 30 * (i % 10), 25, 30), p.FONT, p.kleur_front, p.kleur_back,
                                   Qt::AlignRight | Qt::AlignVCenter);
    }
    // Every byte's two digits whole, in the widest digits there are; all bytes share the first one's font.
    styles::fitWhenShown(m_frame, [this] {
        QLineEdit* first = m_entries[0];
        // Starts from the profile's font each time, so a fit doesn't build on the result of an
        // earlier one.
        first->setFont(m_context.profile.FONT);
        styles::fitEntryFont(first, 2, QStringLiteral("0123456789ABCDEF"));
        for (QLineEdit* entry : m_entries) {
            entry->setFont(first->font());
        }
    });
    // Comes last because the callbacks registered above use m_entries and m_rowLabels.
    m_bindings->show(true);
}

// Accepts one or two hexadecimal digits in either case; empty or longer text fails.
bool SysexTab::is_hex(const QString& text) {
    if (text.isEmpty() || text.size() > 2) {
        return false;
    }
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool upper = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        const bool lower = c >= QLatin1Char('a') && c <= QLatin1Char('f');
        if (!digit && !upper && !lower) {
            return false;
        }
    }
    return true;
}

// Takes over one entry's text as its binding does. position indexes the array unchecked, so it
// must lie from 0 to kSysexCount - 1.
void SysexTab::enter_sysex(int position) {
    m_bindings->take(*m_entryBindings[static_cast<std::size_t>(position)]);
}

// With a count of 3, prefix entries 0 to 2 move to the shown height and 3 to 7 to the hidden one.
// Only the position changes, so the bytes in the document survive a smaller count.
void SysexTab::prefix_changed() {
    const int length = m_context.doc.var_prefix;
    for (int i = 0; i < 8; ++i) {
        QLineEdit* entry = m_entries[kSysexPrefixStart + i];
        entry->move(entry->x(), i < length ? kPrefixShownY : kPrefixHiddenY);
    }
}

// Recaptions only labels 10 to 19, the right block, since rowCaption gives the others the same
// text in both states.
void SysexTab::checkbutton_double_changed() {
    const bool doubled = m_double->isOn();
    for (int i = 10; i < 20; ++i) {
        m_rowLabels[i]->setText(rowCaption(i, doubled));
    }
}

void SysexTab::showDocument() {
    m_bindings->show(true);
}

} // namespace kq
