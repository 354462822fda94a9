#pragma once

#include "EditorContext.h"

#include <QFrame>

#include <array>

namespace kq {

class KqSpinBox;

// The Expr. Calibration panel of the Global tab: minimum and maximum of each expression input.
class GlobalCalibrationPanel : public QFrame {
    Q_OBJECT

  public:
    GlobalCalibrationPanel(EditorContext& context, QWidget* parent);

    void showDocument();
    void storeTypedValues();

  private:
    // The document's min and max of input 1..3.
    std::array<int*, 2> settings(int input);

    EditorContext& m_context;
    std::array<KqSpinBox*, 3> m_minimum{};
    std::array<KqSpinBox*, 3> m_maximum{};
};

} // namespace kq
