/*
 * Lays out five rows of settings for the external device and start-up, and binds each widget to
 * one field of the editor document. The constructor creates the binding list first, because every
 * row adds to it, and shows the values once the last row is in. Later showing goes through
 * bindings(), without rebuilding the widgets.
 */
#include "GlobalDevicePanel.h"

#include "editor/editing/BindingList.h"
#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/SettingCheckBox.h"
#include "editor/widgets/SettingWidgets.h"
#include "model/Catalogue.h"

#include <QComboBox>

namespace kq {

GlobalDevicePanel::GlobalDevicePanel(EditorContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    setObjectName(QStringLiteral("frame_global_device"));
    resize(280, 210);
    styles::setColors(this, p.kleur_front, p.kleur_grijs);
    ui::panelPicture(this, m_context.pictures, QStringLiteral("rc280x210.png"), p.kleur_grijs);
    m_bindings = new BindingList(m_context, this);
    using D = EditorDocument;

    const auto caption = [&](const char* name, const char* text, int y) {
        ui::label(this, QString::fromLatin1(name), QString::fromLatin1(text), QRect(10, y, 120, 30), p.FONT,
                  p.kleur_front, p.kleur_grijs);
    };

    caption("label_global_device", "External Device", 15);
    // The same list fills the combo and goes to its binding, so captions and codes cannot drift
    // apart. The tuner below is bound by its index instead, which makes the order of
    // tunerEntries() part of the stored value's meaning.
    const ChoiceList& devices = catalogue::devices();
    m_device = ui::comboBox(this, QStringLiteral("combobox_device"), QRect(150, 15, 120, 28),
                            ui::toQStringList(captions(devices)));
    m_bindings->add(Binding::comboCode(m_device, member(&D::combobox_device), devices),
                    QStringLiteral("Choose external device"));

    caption("label_global_midi_channel", "Midi Channel", 55);
    m_midiChannel =
        ui::spinBox(this, QStringLiteral("spinbox_global_midi_channel"), QRect(150, 55, 50, 25), 1, 16);
    m_bindings->add(
        Binding::spin(m_midiChannel, member(&D::var_global_midi_channel), OnArrow | OnConfirm | AtSave),
        QStringLiteral("Change Midi Channel"));

    caption("label_global_tuner", "Tuner", 95);
    m_tuner = ui::comboBox(this, QStringLiteral("combobox_tuner"), QRect(150, 95, 100, 28),
                           ui::toQStringList(catalogue::tunerEntries()));
    m_bindings->add(Binding::comboIndex(m_tuner, member(&D::combobox_tuner)), QStringLiteral("Choose tuner"));

    caption("label_global_show_preset", "Show Preset #", 135);
    m_showPreset = new SettingCheckBox(this);
    m_showPreset->setObjectName(QStringLiteral("checkbutton_global_show_preset"));
    // Five pixels below the caption's top, which puts the 16-pixel box near the middle of the
    // 30-pixel caption: 148 against 150.
    m_showPreset->setGeometry(150, 140, 19, 16);
    m_bindings->add(Binding::check(m_showPreset, member(&D::var_global_show_preset)),
                    QStringLiteral("Show preset number"));

    caption("label_global_start_preset", "Start Preset", 175);
    m_startPreset =
        ui::spinBox(this, QStringLiteral("spinbox_global_start_preset"), QRect(150, 175, 60, 25), 0, 1024);
    // The binding carries its own limits, apart from the 0 to 1024 given to the box:
    // kStartPresetLimit is 255 * 128 + 127 = 32767.
    m_bindings->add(
        Binding::spin(m_startPreset, member(&D::var_global_start_preset), OnArrow | OnConfirm | AtSave)
            .limited(0, kStartPresetLimit),
        QStringLiteral("Change Start Preset"));
    m_bindings->show(true);
}

} // namespace kq
