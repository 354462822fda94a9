#pragma once

#include "EditorContext.h"
#include "model/GridLayouts.h"

#include <QWidget>

namespace kq {

class PresetsTab : public QWidget {
    Q_OBJECT

public:
    PresetsTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode.
    void showDocument();
    // Stores what the encoder reads from this tab's widgets at save time (typed text included).
    void storeTypedValues();
    // Places the 18 footswitch cells (the grid positions plus the Presets offset).
    void applyModelLayout(const GridPositions& positions);
    // Shows the current name of page A footswitch slot (0..17).
    void refreshFootswitchName(int slot);

signals:
    void importNamesRequested();

private:
    EditorContext& m_context;
};

} // namespace kq
