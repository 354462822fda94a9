#pragma once

#include <QFrame>

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace kq {

class Binding;
class BindingList;
class KqSpinBox;
class SettingCheckBox;
struct EditorContext;
struct EditorDocument;

// The Misc. panel of the Global tab.
class GlobalMiscPanel : public QFrame {
    Q_OBJECT

  public:
    GlobalMiscPanel(EditorContext& context, QWidget* parent);

    BindingList& bindings() { return *m_bindings; }

    // A user's choice in the Extend / Clone / Sync / Merge combo: any entry but "none" switches
    // "Don't send CC Values on PC" on.
    void extendclone_changed(int index);

  private:
    SettingCheckBox* addCheckBox(const QString& name, int y, int EditorDocument::*setting,
                                 const QString& what);
    QComboBox* addColourCombo(const QString& name, int y, int EditorDocument::*setting, const QString& what);

    EditorContext& m_context;
    SettingCheckBox* m_presetOffset = nullptr;
    SettingCheckBox* m_bankOnly = nullptr;
    SettingCheckBox* m_ignorePc = nullptr;
    SettingCheckBox* m_resetSteps = nullptr;
    SettingCheckBox* m_autoColor = nullptr;
    KqSpinBox* m_ccStartValue = nullptr;
    QComboBox* m_extendClone = nullptr;
    QButtonGroup* m_longPress = nullptr;
    QRadioButton* m_short = nullptr;
    QRadioButton* m_long = nullptr;
    KqSpinBox* m_resetLcd = nullptr;
    QComboBox* m_pageA = nullptr;
    QComboBox* m_pageB = nullptr;
    QComboBox* m_sceneAb = nullptr;
    BindingList* m_bindings = nullptr;
    Binding* m_extendCloneBinding = nullptr;
};

} // namespace kq
