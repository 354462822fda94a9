#pragma once

#include "editor/editing/BindingList.h"
#include "editor/widgets/ListComboBox.h"
#include "model/ChoiceList.h"
#include "model/Cmd.h"

#include <QObject>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace kq {

class KqSpinBox;
class ListComboBox;
struct EditorContext;
struct EditorDocument;

// The widgets that edit one command of a button slot: a command combo, the cc and ch value fields with their
// captions, a block combo (Axe-Fx III/FM3 blocks) and an option combo (colours, looper actions, stomps,
// channels). The row shapes itself to the command type and stores every choice into its target command at
// once, as an edit of the document; values typed into the fields are stored by the commit (the Buttons
// tab's press_button) or, on any row, by an arrow click on that field.
//
// Two kinds of row use this class:
// - pane rows 0..11 of the Buttons tab: rows 0..5 edit commands 1..6 of the selected normal-press slot
//   (doc.knop), rows 6..11 commands 1..6 of its long-press partner (doc.knoplp);
// - RZ-2x rows 0..3 of the Exp. Input tab (isrz2x): row r edits command 1 of slot 72 + r and offers the
//   list cmdsrz2x.
// The target is looked up at every call, so a pane row follows the selection.
class CommandRow : public QObject {
    Q_OBJECT

  public:
    // Creates the row's widgets on parent, all with their top at y, and connects them.
    // Pane rows: the row number "1".."6" at x 5, the command combo at x 23 (160 x 28), the cc field 55 wide.
    // RZ-2x rows: no number, the command combo at x 5 (160 x 28), the cc field 50 wide.
    // Both kinds: cc label x 190, cc field x 210, ch label x 265, ch field x 285 (50 wide); the block
    // (150 wide) and option (70 wide) combos start hidden. Object names carry the row number:
    // combobox_cmd_3, spinbox_cc_3 ... for pane rows, combobox_rz2x_cmd_0, spinbox_rz2x_cc_0 ... for
    // RZ-2x rows. The caller shows the first command with showCommand() once the document is loaded.
    CommandRow(EditorContext& context, QWidget* parent, int row, bool isrz2x, int y);

    int row() const { return m_row; }
    bool isrz2x() const { return m_isrz2x; }

    // The command this row edits, for the current selection.
    Cmd& target() const;
    const Cmd& targetIn(const EditorDocument& doc) const;
    Cmd& targetIn(EditorDocument& doc) const;

    // Shows the target command: positions the command combo on its type (the list's first entry when the
    // list lacks the type), loads both value fields and shapes the row.
    void showCommand();

    // Stores the typed cc and ch values into the target command, limited by cch_check; chooser types keep
    // what their combos stored. Text that is no whole number keeps the stored value; a negative number
    // stores 0. commit() does it as an edit of its own; storeTyped() inside the caller's edit.
    void commit();
    void storeTyped(EditorDocument& doc);

    // Lays the row out for a command type: which value fields show, their captions and arrow ranges, and
    // the block and option combos set from the target command.
    void adjust_layout_ccch(int type);

    // Handlers of the row's widgets (public so that callers can drive them like a user would).
    void cmd_changed();
    void cch_changed(bool is_cc);
    void afx_changed();
    void special_changed();

    // Selects entry `position` of the command combo and stores it as a user's choice would.
    void chooseCommand(int position);

    // The list the command combo offers.
    const ChoiceList& commandList() const;

    // value, or max when value is greater.
    static int cch_check(int value, int max) { return value > max ? max : value; }
    // The upper limits the commit applies to cc and ch of a type; nothing where there is no limit.
    struct Limits {
        std::optional<int> cc;
        std::optional<int> ch;
    };
    static Limits commitLimits(int type);
    // Types whose values are set by the block and option combos instead of the value fields.
    static bool isChooserType(int type);

    QLabel* label_nr() const { return m_labelNr; }
    QComboBox* combobox_cmd() const { return m_comboCmd; }
    QLabel* label_cc() const { return m_labelCc; }
    KqSpinBox* spinbox_cc() const { return m_spinCc; }
    QLabel* label_ch() const { return m_labelCh; }
    KqSpinBox* spinbox_ch() const { return m_spinCh; }
    QComboBox* combobox_afx() const { return m_comboAfx; }
    QComboBox* combobox_special() const { return m_comboSpecial; }

  private:
    void fillSpecial(const ChoiceList* list);
    // The combo, the shape and the block and option combos, for the target command.
    void showShape(bool force);
    // A choice in one of the row's combos, stored as one edit.
    void store(const QString& what, const std::function<void(Cmd&)>& change);

    EditorContext& m_context;
    int m_row;
    bool m_isrz2x;
    int m_y;
    QLabel* m_labelNr = nullptr;
    QComboBox* m_comboCmd = nullptr;
    QLabel* m_labelCc = nullptr;
    KqSpinBox* m_spinCc = nullptr;
    QLabel* m_labelCh = nullptr;
    KqSpinBox* m_spinCh = nullptr;
    ListComboBox* m_comboAfx = nullptr;
    ListComboBox* m_comboSpecial = nullptr;
    const ChoiceList* m_specialList = nullptr; // what the option combo holds now
    BindingList* m_bindings = nullptr;
    Binding* m_ccBinding = nullptr;
    Binding* m_chBinding = nullptr;
    std::optional<Cmd> m_shown; // the command the combos and the shape show
};

} // namespace kq
