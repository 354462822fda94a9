#pragma once

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kq {

class AsciiLineEdit;
class Binding;
class BindingList;
class CommandRow;
struct EditorContext;
struct EditorDocument;
struct IA;

// The Normal Press pane (isnp) or the Long Press pane of the button editor: it edits the selected
// normal-press slot doc.knop or its long-press partner doc.knoplp. Name, colour, "global", "steps", group
// and (Long Press only) hold type, and six command rows. Choices store into the slot at once; the name on
// Enter; the name and typed command values also at the commit. Each widget is bound to its field once, in
// the pane's binding list.
class ButtonPane : public QWidget {
    Q_OBJECT

  public:
    ButtonPane(EditorContext& context, bool isnp, QWidget* parent = nullptr);

    bool isnp() const { return m_isnp; }
    // The slot the pane shows: doc.knop or doc.knoplp.
    int slot() const;

    // The commit, inside the caller's edit: the name entry's first 8 characters become the slot's name (the
    // entry keeps its text) and the rows store their typed values.
    void storeTyped(EditorDocument& doc);
    // Shows the slot: the header, which widgets an A-D button hides, name, colour, flags, group, (Long
    // Press) hold type and the six command rows; what the user typed is replaced.
    void showSlot();

    CommandRow& row(int k) const { return *m_rows[static_cast<std::size_t>(k)]; }
    AsciiLineEdit* nameEntry() const { return m_entryName; }

    // Handlers of the pane's widgets.
    void enter_name();
    void kleur_changed();
    void checkbutton_changed(int type);
    void group_changed(int grp);
    void holdtype_changed();

  signals:
    // The copy (1), paste (2) or clear (3) picture button was clicked.
    void copyPasteClearClicked(int type);

  private:
    QLabel* makeLabel(const QString& name, const QString& text, const QFont& font, const QRect& place,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void buildFlags();
    void buildGroupRow();
    void buildPictureButtons();
    void paintSwatch(int color);
    // The slot of the colour, flags and group: the long-press partner in the Long Press pane; nothing
    // (-1) while an A-D button is selected, whose panes hide these widgets.
    int flagsSlot() const;
    void showFlagWidgets(bool shown);
    void buildBindings();
    // The value of the shown slot (the one the colour, flags and group widgets show).
    const IA& shownSlot(const EditorDocument& doc) const;

    EditorContext& m_context;
    bool m_isnp;
    QString m_suffix;
    QLabel* m_header = nullptr;
    QComboBox* m_comboHoldtype = nullptr;
    QRect m_holdtypePlace;
    AsciiLineEdit* m_entryName = nullptr;
    QComboBox* m_comboColor = nullptr;
    QLabel* m_swatch = nullptr;
    QCheckBox* m_checkGlbl = nullptr;
    QCheckBox* m_checkSteps = nullptr;
    QFrame* m_frameGroup = nullptr;
    QButtonGroup* m_groupButtons = nullptr;
    // The widgets an A-D button hides, with their shown places.
    std::vector<std::pair<QWidget*, QRect>> m_flagWidgets;
    std::array<CommandRow*, 6> m_rows{};
    BindingList* m_bindings = nullptr;
    Binding* m_nameBinding = nullptr;
    Binding* m_colourBinding = nullptr;
    Binding* m_glblBinding = nullptr;
    Binding* m_stepsBinding = nullptr;
    Binding* m_holdtypeBinding = nullptr;
};

} // namespace kq
