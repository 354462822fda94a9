#pragma once

#include <QFrame>

class QComboBox;

namespace kq {

class BindingList;
class KqSpinBox;
class SettingCheckBox;
struct EditorContext;

// The External Device panel of the Global tab.
class GlobalDevicePanel : public QFrame {
    Q_OBJECT

  public:
    GlobalDevicePanel(EditorContext& context, QWidget* parent);

    BindingList& bindings() { return *m_bindings; }

    // The largest Start Preset the two bytes can hold (bank 255, preset 127).
    static constexpr int kStartPresetLimit = 255 * 128 + 127;

  private:
    EditorContext& m_context;
    QComboBox* m_device = nullptr;
    KqSpinBox* m_midiChannel = nullptr;
    QComboBox* m_tuner = nullptr;
    SettingCheckBox* m_showPreset = nullptr;
    KqSpinBox* m_startPreset = nullptr;
    BindingList* m_bindings = nullptr;
};

} // namespace kq
