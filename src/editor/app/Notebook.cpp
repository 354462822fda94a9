/*
 * Creates the six tab pages in one fixed sequence and later refills them from the document. Every
 * page is handed the same context when it is built, so showDocument() passes nothing along and
 * only sets the order in which the pages refresh.
 */
#include "Notebook.h"

#include "easysetup/EasySetupTab.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/editing/EditorContext.h"
#include "editor/expinput/ExpInputTab.h"
#include "editor/global/GlobalTab.h"
#include "editor/look/NotebookStyle.h"
#include "editor/look/Styles.h"
#include "editor/presets/PresetsTab.h"
#include "editor/sysex/SysexTab.h"

#include <array>

namespace kq {

Notebook::Notebook(EditorContext& context, QWidget* window) : QTabWidget(window) {
    const UiProfile& p = context.profile;
    setObjectName(QStringLiteral("notebook_tabs"));
    setGeometry(p.windows ? QRect(10, 63, 1210, 540) : QRect(15, 77, 1270, 550));
    NotebookStyle::apply(this, p);
    setDocumentMode(false);
    setUsesScrollButtons(false);

    // Both arrays are read at the same index i, so an entry moved in one must move in the other
    // and in the build() calls below.
    const std::array<const char*, 6> captions{" Buttons  ", " Presets  ", " Exp. Input  ",
                                              " SysEx  ",   " Global  ",  " Easy Setup  "};
    const std::array<const char*, 6> names{"tab_buttons", "tab_presets", "tab_exp_input",
                                           "tab_sysex",   "tab_global",  "tab_easy_setup"};
    // Each tab is built inside the notebook, so its widgets take the window's font and colours as they
    // are made instead of having them passed down a finished tree.
    std::size_t i = 0;
    // The page's class is deduced from the member passed in. The counter i advances once per call,
    // so the order of the calls decides each tab's index, name and caption.
    const auto build = [&]<typename TabWidget>(TabWidget*& tab) {
        tab = new TabWidget(context, this);
        tab->setObjectName(QString::fromLatin1(names[i]));
        styles::setColors(tab, p.kleur_front, p.kleur_back);
        addTab(tab, QString::fromLatin1(captions[i]));
        ++i;
    };
    build(m_buttonsTab);
    build(m_presetsTab);
    build(m_expInputTab);
    build(m_sysexTab);
    build(m_globalTab);
    build(m_easySetupTab);
}

// Exp. Input is filled before Presets, the reverse of their tab order. Easy Setup gets no call
// here.
void Notebook::showDocument() {
    m_buttonsTab->showDocument();
    m_expInputTab->showDocument();
    m_presetsTab->showDocument();
    m_sysexTab->showDocument();
    m_globalTab->showDocument();
}

} // namespace kq
