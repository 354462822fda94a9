#pragma once

#include "EditorContext.h"

#include <QWidget>

namespace kq {

class ExpInputTab : public QWidget {
    Q_OBJECT

public:
    ExpInputTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode.
    void showDocument();
    // Stores what the encoder reads from this tab's widgets at save time (typed text included).
    void storeTypedValues();

private:
    EditorContext& m_context;
};

} // namespace kq
