#pragma once

#include "DocumentChange.h"
#include "DocumentField.h"
#include "model/ChoiceList.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kq {

class KqSpinBox;
class SettingCheckBox;

// When a bound widget's value reaches its document field; a widget may be read at several of these.
enum ReadAt : unsigned {
    AtOnce = 1u << 0,    // a choice in a combo box, a check box or a radio button, the moment it is made
    OnEnter = 1u << 1,   // Enter in a text entry
    OnArrow = 1u << 2,   // a click on a spin box's arrows
    AtCommit = 1u << 3,  // the commit of the panes, when another footswitch is selected
    AtSave = 1u << 4,    // just before a save or send encodes the document
    OnConfirm = 1u << 5, // typed text confirmed in a spin box: Enter, Tab, or the focus leaving it
};

// One widget bound to one document field, and when the widget is read into it. Showing writes the widget
// only; the document is written by store() inside an edit (see BindingList, which connects the widget).
class Binding {
  public:
    enum class Kind { Spin, Check, Flag, ComboIndex, ComboCode, Radio, Text, Custom };

    // A spin box that holds a number.
    static Binding spin(KqSpinBox* box, IntField field, unsigned reads);
    // A check box for a one-byte on/off setting (0, 1, or another value kept as read).
    static Binding check(SettingCheckBox* box, IntField field);
    // A plain check box for a flag of a slot.
    static Binding flag(QCheckBox* box, IntField field);
    // A combo box whose entry position is the value; a value the list lacks shows entry `missing`.
    static Binding comboIndex(QComboBox* combo, IntField field, int missing = -1);
    // A combo box that lists `list`: the value is the chosen entry's code.
    static Binding comboCode(QComboBox* combo, IntField field, const ChoiceList& list);
    // Radio buttons whose ids are the values; a value without a button checks none.
    static Binding radio(QButtonGroup* group, IntField field);
    // A text entry: `accept` turns the typed text into the value stored (cut, checked).
    static Binding text(QLineEdit* entry, TextField field, unsigned reads,
                        std::function<std::string(const QString&)> accept);
    // Anything else that shows the document: `show` is called with force set when the widget must show
    // the document whatever it holds.
    static Binding custom(QWidget* widget, std::function<void(bool force)> show);

    // Typed numbers are limited to lowest..highest when stored (0..255 unless told).
    Binding& limited(int lowest, int highest);
    // The value a typed number becomes when stored, nothing to keep the stored value (the commit's limits).
    Binding& typedRule(std::function<std::optional<int>(int typed, const EditorDocument&)> rule);
    // What else the same user action changes in the document.
    Binding& also(std::function<void(EditorDocument&)> change);
    // What the view does after the widget has shown a value (the swatch of a colour, fields a box hides).
    Binding& whenShown(std::function<void()> hook);
    // How an edit made through the widget is announced, decided when it is made.
    Binding& editOptions(std::function<EditOptions()> options);
    EditOptions options() const { return m_options ? m_options() : EditOptions{}; }
    // Shows the document only while `condition` holds (the per-preset PC numbers while the function is on).
    Binding& showOnlyIf(std::function<bool(const EditorDocument&)> condition);
    // What the widget's typed text is, for the question asked before unsaved work is lost: "the name typed
    // for footswitch 3".
    Binding& typedWords(std::function<QString(const EditorDocument&)> words);

    Kind kind() const { return m_kind; }
    QWidget* widget() const { return m_widget; }
    QButtonGroup* group() const { return m_group; }
    bool readsAt(unsigned when) const { return (m_reads & when) != 0; }

    // Shows the document's value. Without `force` a widget whose value has not changed since it last showed
    // it keeps what the user typed into it.
    void show(const EditorDocument& doc, bool force);
    // Before the widget's value is stored: the widget counts as showing it, so that the refresh the edit
    // causes leaves the widget as the user set it.
    void expectStored(const EditorDocument& doc);
    // Shows the document's value after the user's own choice was stored: a combo keeps the chosen entry
    // where it stands for the stored value.
    void showTaken(const EditorDocument& doc);
    // Whether the user typed into the widget a value other than the document's, not taken over yet.
    bool pending(const EditorDocument& doc) const;
    // The words for that typed value (typedWords), empty when none were given.
    QString pendingWords(const EditorDocument& doc) const;
    // Stores what the widget holds into the document, with the side changes of also().
    void store(EditorDocument& doc) const;

  private:
    Binding(Kind kind, QWidget* widget, unsigned reads);
    void show(const EditorDocument& doc, bool force, bool keepChosenEntry);
    std::optional<int> widgetNumber(const EditorDocument& doc) const;
    std::optional<std::string> widgetText() const;

    Kind m_kind;
    QPointer<QWidget> m_widget;
    QButtonGroup* m_group = nullptr;
    unsigned m_reads = 0;
    IntField m_int;
    TextField m_text;
    const ChoiceList* m_list = nullptr;
    int m_missing = -1;
    int m_lowest = 0;
    int m_highest = 255;
    std::function<std::optional<int>(int, const EditorDocument&)> m_rule;
    std::function<std::string(const QString&)> m_accept;
    std::function<void(EditorDocument&)> m_also;
    std::function<void()> m_whenShown;
    std::function<bool(const EditorDocument&)> m_showIf;
    std::function<EditOptions()> m_options;
    std::function<QString(const EditorDocument&)> m_typedWords;
    std::function<void(bool)> m_custom;
    bool m_shownOnce = false;
    int m_shownInt = 0;
    std::string m_shownText;
};

} // namespace kq
