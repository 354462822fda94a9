#pragma once

#include "EditorContext.h"
#include "model/GridLayouts.h"

#include <QWidget>

namespace kq {

class ButtonsTab : public QWidget {
    Q_OBJECT

public:
    ButtonsTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode.
    void showDocument();
    // Stores what the encoder reads from this tab's widgets at save time (typed text included).
    void storeTypedValues();
    // Commits the panes (unless blocksavecurrentsettings is set) and selects slot x.
    void press_button(int x);
    // Places the cells of pages A and B; shows the A-D frame for the KQ-22+.
    void applyModelLayout(const GridPositions& positions, bool showAbcd);

signals:
    // A page A footswitch name changed: the Presets tab shows it too.
    void footswitchNameChanged(int slot);

private:
    EditorContext& m_context;
};

} // namespace kq
