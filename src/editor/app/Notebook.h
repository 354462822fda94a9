#pragma once

#include <QTabWidget>

namespace kq {

class ButtonsTab;
class PresetsTab;
class ExpInputTab;
class SysexTab;
class GlobalTab;
class EasySetupTab;
struct EditorContext;

// The window's six tabs, each built on the editor's context, in the order of MainWindow::Tab.
class Notebook : public QTabWidget {
    Q_OBJECT

  public:
    Notebook(EditorContext& context, QWidget* window);

    ButtonsTab* buttonsTab() const { return m_buttonsTab; }
    PresetsTab* presetsTab() const { return m_presetsTab; }
    ExpInputTab* expInputTab() const { return m_expInputTab; }
    SysexTab* sysexTab() const { return m_sysexTab; }
    GlobalTab* globalTab() const { return m_globalTab; }
    EasySetupTab* easySetupTab() const { return m_easySetupTab; }

    // Shows every tab from the document in the order the decode requires.
    void showDocument();

  private:
    ButtonsTab* m_buttonsTab = nullptr;
    PresetsTab* m_presetsTab = nullptr;
    ExpInputTab* m_expInputTab = nullptr;
    SysexTab* m_sysexTab = nullptr;
    GlobalTab* m_globalTab = nullptr;
    EasySetupTab* m_easySetupTab = nullptr;
};

} // namespace kq
