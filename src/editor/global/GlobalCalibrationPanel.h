#pragma once

#include <QFrame>

#include <array>

namespace kq {

class BindingList;
class KqSpinBox;
struct EditorContext;

// The Expr. Calibration panel of the Global tab: minimum and maximum of each expression input.
class GlobalCalibrationPanel : public QFrame {
    Q_OBJECT

  public:
    GlobalCalibrationPanel(EditorContext& context, QWidget* parent);

    BindingList& bindings() { return *m_bindings; }

  private:
    EditorContext& m_context;
    BindingList* m_bindings = nullptr;
    std::array<KqSpinBox*, 3> m_minimum{};
    std::array<KqSpinBox*, 3> m_maximum{};
};

} // namespace kq
