#pragma once

#include <QFrame>

#include <array>

namespace kq {

class AsciiLineEdit;
class Binding;
class BindingList;
class CommandRow;
struct EditorContext;
struct EditorDocument;

// The "RZ-2x (Expr 1 only)" panel of the Exp. Input tab: four rows, the left and right buttons' normal and
// long press, each with a name and one command, editing command 1 of slots 72 to 75. Names are taken over
// on Enter; the command rows store every choice and arrow click at once, and no typed value at save time.
class ExpRz2xPanel : public QFrame {
    Q_OBJECT

  public:
    ExpRz2xPanel(EditorContext& context, QWidget* parent);

    // Shows the names and commands of slots 72 to 75 and shapes the rows.
    void showDocument();

    // Shows or hides the frame that holds the four rows.
    void showRows(bool shown);
    bool areRowsShown() const;

    // Row 1 back to "none", inside the caller's edit, as if the user had chosen it; its value fields keep
    // what they show.
    static void clearFirstRow(EditorDocument& doc);

    // Enter in name entry nr (0..3): its first eight characters become the name of slot 72 + nr, the rest
    // is cut from the entry.
    void enter_name(int nr);

    CommandRow* row(int nr) const { return m_rows[static_cast<std::size_t>(nr)]; }
    AsciiLineEdit* nameEntry(int nr) const { return m_names[static_cast<std::size_t>(nr)]; }

  private:
    EditorContext& m_context;
    QFrame* m_inner = nullptr;
    std::array<AsciiLineEdit*, 4> m_names{};
    std::array<CommandRow*, 4> m_rows{};
    BindingList* m_bindings = nullptr;
    std::array<Binding*, 4> m_nameBindings{};
};

} // namespace kq
