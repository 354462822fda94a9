#pragma once

#include "model/Slots.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;

namespace kq {

class Binding;
class BindingList;
class KqSpinBox;
class SettingCheckBox;
struct EditorContext;

// The SysEx tab: twenty rows of eight bytes, the prefix bytes with their count, and "double". Each byte
// reaches the document only when Enter is pressed in its entry; the prefix count on an arrow click or at
// save time.
class SysexTab : public QWidget {
    Q_OBJECT

  public:
    SysexTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode.
    void showDocument();

    // Enter in the entry of one position (0..159 string bytes, 160..167 prefix bytes).
    void enter_sysex(int position);
    // One or two hexadecimal digits.
    static bool is_hex(const QString& text);
    // Shows as many prefix entries as the stored prefix count asks for.
    void prefix_changed();
    // Relabels the right block: 11 to 20, or "+" while "double" is set.
    void checkbutton_double_changed();

    static constexpr int kPrefixShownY = 40;
    static constexpr int kPrefixHiddenY = -1400;

  private:
    EditorContext& m_context;
    QFrame* m_frame = nullptr;
    KqSpinBox* m_prefix = nullptr;
    SettingCheckBox* m_double = nullptr;
    std::array<QLineEdit*, kSysexCount> m_entries{};
    std::array<QLabel*, 20> m_rowLabels{};
    BindingList* m_bindings = nullptr;
    std::array<Binding*, kSysexCount> m_entryBindings{};
};

} // namespace kq
