/*
 * Carries one value between a widget and a document field, in both directions, choosing the widget
 * calls by the binding's kind. The factories fill in only what their kind needs, and the chained
 * setters add limits, side changes and hooks. The last value shown is remembered, so an unforced
 * show() leaves typed text alone while the document's value stays the same. An edit made in the
 * widget goes through expectStored(), store() and showTaken(), in that order.
 */
#include "Binding.h"

#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingCheckBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace kq {

Binding::Binding(Kind kind, QWidget* widget, unsigned reads)
    : m_kind(kind), m_widget(widget), m_reads(reads) {}

Binding Binding::spin(KqSpinBox* box, IntField field, unsigned reads) {
    Binding b(Kind::Spin, box, reads);
    b.m_int = std::move(field);
    return b;
}

Binding Binding::check(SettingCheckBox* box, IntField field) {
    Binding b(Kind::Check, box, AtOnce);
    b.m_int = std::move(field);
    return b;
}

Binding Binding::flag(QCheckBox* box, IntField field) {
    Binding b(Kind::Flag, box, AtOnce);
    b.m_int = std::move(field);
    return b;
}

Binding Binding::comboIndex(QComboBox* combo, IntField field, int missing) {
    Binding b(Kind::ComboIndex, combo, AtOnce);
    b.m_int = std::move(field);
    b.m_missing = missing;
    return b;
}

Binding Binding::comboCode(QComboBox* combo, IntField field, const ChoiceList& list) {
    Binding b(Kind::ComboCode, combo, AtOnce);
    b.m_int = std::move(field);
    // Only the address is kept, so the list must outlive the binding.
    b.m_list = &list;
    return b;
}

Binding Binding::radio(QButtonGroup* group, IntField field) {
    // The widget stays null for this kind, so a test for something to show or store has to look at
    // the group too.
    Binding b(Kind::Radio, nullptr, AtOnce);
    b.m_group = group;
    b.m_int = std::move(field);
    return b;
}

Binding Binding::text(QLineEdit* entry, TextField field, unsigned reads,
                      std::function<std::string(const QString&)> accept) {
    Binding b(Kind::Text, entry, reads);
    b.m_text = std::move(field);
    b.m_accept = std::move(accept);
    return b;
}

Binding Binding::custom(QWidget* widget, std::function<void(bool)> show) {
    // With no read moments readsAt() is false for every moment, and store() takes no value from
    // this kind.
    Binding b(Kind::Custom, widget, 0);
    b.m_custom = std::move(show);
    return b;
}

Binding& Binding::limited(int lowest, int highest) {
    m_lowest = lowest;
    m_highest = highest;
    return *this;
}

Binding& Binding::typedRule(std::function<std::optional<int>(int, const EditorDocument&)> rule) {
    m_rule = std::move(rule);
    return *this;
}

Binding& Binding::also(std::function<void(EditorDocument&)> change) {
    m_also = std::move(change);
    return *this;
}

Binding& Binding::whenShown(std::function<void()> hook) {
    m_whenShown = std::move(hook);
    return *this;
}

Binding& Binding::editOptions(std::function<EditOptions()> options) {
    m_options = std::move(options);
    return *this;
}

Binding& Binding::typedWords(std::function<QString(const EditorDocument&)> words) {
    m_typedWords = std::move(words);
    return *this;
}

Binding& Binding::showOnlyIf(std::function<bool(const EditorDocument&)> condition) {
    m_showIf = std::move(condition);
    return *this;
}

void Binding::show(const EditorDocument& doc, bool force) {
    show(doc, force, false);
}

void Binding::expectStored(const EditorDocument& doc) {
    if (m_kind == Kind::Text) {
        if (const std::optional<std::string> typed = widgetText()) {
            // Records the value after its limits, not the raw input. With 0..255 and 300 typed,
            // 255 is remembered; a refresh during the edit then finds 255 in the document and
            // leaves the box alone until showTaken().
            m_shownText = *typed;
            m_shownOnce = true;
        }
    } else if (const std::optional<int> value = widgetNumber(doc)) {
        m_shownInt = *value;
        m_shownOnce = true;
    }
}

void Binding::showTaken(const EditorDocument& doc) {
    // Forced, because expectStored() has already recorded the stored value, and an unforced show
    // would return before replacing a typed 300 with the stored 255.
    show(doc, true, true);
}

void Binding::show(const EditorDocument& doc, bool force, bool keepChosenEntry) {
    if (m_kind == Kind::Custom) {
        m_custom(force);
        return;
    }
    // The QPointer turns null once the widget is destroyed. The condition holds back even a forced
    // show, and the remembered value then stays as it was.
    if ((m_widget == nullptr && m_group == nullptr) || (m_showIf && !m_showIf(doc))) {
        return;
    }
    if (m_kind == Kind::Text) {
        const std::string value = m_text.get(doc);
        if (!force && m_shownOnce && value == m_shownText) {
            return;
        }
        // Latin-1 maps each byte to one character, and the explicit length keeps a zero byte from
        // ending the text early.
        static_cast<QLineEdit*>(m_widget.data())
            ->setText(QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())));
        m_shownText = value;
    } else {
        const int value = m_int.get(doc);
        if (!force && m_shownOnce && value == m_shownInt) {
            return;
        }
        switch (m_kind) {
        case Kind::Spin:
            static_cast<KqSpinBox*>(m_widget.data())->setNumber(value);
            break;
        case Kind::Check:
            static_cast<SettingCheckBox*>(m_widget.data())->setValue(value);
            break;
        case Kind::Flag:
            static_cast<QCheckBox*>(m_widget.data())->setChecked(value != 0);
            break;
        case Kind::ComboIndex: {
            auto* combo = static_cast<QComboBox*>(m_widget.data());
            // A combo with 4 entries takes values 0 to 3; a 7 selects m_missing, whose default of
            // -1 leaves no entry selected.
            combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : m_missing);
            break;
        }
        case Kind::ComboCode: {
            // The entry the user chose stays when it has the code: several separator rows share code 0.
            auto* combo = static_cast<QComboBox*>(m_widget.data());
            const int current = combo->currentIndex();
            if (!keepChosenEntry || current < 0 || current >= static_cast<int>(m_list->size()) ||
                (*m_list)[static_cast<std::size_t>(current)].code != value) {
                combo->setCurrentIndex(getIndex(*m_list, value));
            }
            break;
        }
        case Kind::Radio:
            if (QAbstractButton* button = m_group->button(value)) {
                button->setChecked(true);
            } else {
                // An exclusive group does not let its checked button be cleared, so the rule is
                // lifted while all are unchecked.
                m_group->setExclusive(false);
                for (QAbstractButton* b : m_group->buttons()) {
                    b->setChecked(false);
                }
                m_group->setExclusive(true);
            }
            break;
        case Kind::Text:
        case Kind::Custom:
            break;
        }
        // This is the document's value even where the widget could not display it, since later
        // calls compare against the document.
        m_shownInt = value;
    }
    // Until this is set the remembered value is only its initializer, so a first document value of
    // 0 must not count as already shown.
    m_shownOnce = true;
    if (m_whenShown) {
        // Runs after the widget has its new value; a show that returned early does not reach it.
        m_whenShown();
    }
}

std::optional<int> Binding::widgetNumber(const EditorDocument& doc) const {
    switch (m_kind) {
    case Kind::Spin: {
        const std::optional<int> typed = static_cast<const KqSpinBox*>(m_widget.data())->number();
        if (!typed) {
            return std::nullopt; // not a whole number: the stored value stays
        }
        // A rule replaces the limits altogether, so limited() has no effect beside it, and its
        // empty result keeps the stored value.
        if (m_rule) {
            return m_rule(*typed, doc);
        }
        // With the default limits 300 becomes 255 and -4 becomes 0.
        return std::clamp(*typed, m_lowest, m_highest);
    }
    case Kind::Check:
        return static_cast<const SettingCheckBox*>(m_widget.data())->value();
    case Kind::Flag:
        return static_cast<const QCheckBox*>(m_widget.data())->isChecked() ? 1 : 0;
    case Kind::ComboIndex: {
        const int index = static_cast<const QComboBox*>(m_widget.data())->currentIndex();
        return index >= 0 ? std::optional<int>(index) : std::nullopt;
    }
    case Kind::ComboCode: {
        const int index = static_cast<const QComboBox*>(m_widget.data())->currentIndex();
        // The position is used directly as an index into the list, so the combo must hold its
        // entries in the same order.
        if (index < 0 || index >= static_cast<int>(m_list->size())) {
            return std::nullopt;
        }
        return (*m_list)[static_cast<std::size_t>(index)].code;
    }
    case Kind::Radio: {
        // checkedId() is -1 when no button is checked, so the ids used as values must not be
        // negative.
        const int id = m_group->checkedId();
        return id >= 0 ? std::optional<int>(id) : std::nullopt;
    }
    case Kind::Text:
    case Kind::Custom:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> Binding::widgetText() const {
    if (m_kind != Kind::Text || m_widget == nullptr) {
        return std::nullopt;
    }
    return m_accept(static_cast<const QLineEdit*>(m_widget.data())->text());
}

bool Binding::pending(const EditorDocument& doc) const {
    if (m_widget == nullptr) {
        return false;
    }
    // Only text the user typed counts: a value the widget shows as the document holds it is no typed value,
    // even where storing it would apply a limit.
    if (m_kind == Kind::Text) {
        if (!static_cast<const QLineEdit*>(m_widget.data())->isModified()) {
            return false;
        }
        const std::optional<std::string> typed = widgetText();
        // Compared after m_accept, so typed text that is reduced to the stored value does not
        // count as pending.
        return typed && *typed != m_text.get(doc);
    }
    // The other kinds are read the moment a choice is made and have no typed text to wait for.
    if (m_kind != Kind::Spin || !static_cast<const KqSpinBox*>(m_widget.data())->isTyped()) {
        return false;
    }
    const std::optional<int> typed = widgetNumber(doc);
    // The limited number is compared: with 255 stored and a limit of 255, a typed 300 is not
    // pending, because storing it would change nothing.
    return typed && *typed != m_int.get(doc);
}

QString Binding::pendingWords(const EditorDocument& doc) const {
    return m_typedWords ? m_typedWords(doc) : QString();
}

void Binding::store(EditorDocument& doc) const {
    if (m_kind == Kind::Text) {
        if (const std::optional<std::string> typed = widgetText()) {
            m_text.set(doc, *typed);
        }
    } else if (m_kind != Kind::Custom && (m_widget != nullptr || m_group != nullptr)) {
        if (const std::optional<int> value = widgetNumber(doc)) {
            m_int.set(doc, *value);
        }
    }
    // Runs even when the widget gave no value, so a side change must not assume that the field was
    // just written.
    if (m_also) {
        m_also(doc);
    }
}

} // namespace kq
