#pragma once

#include <QWidget>

#include <array>

namespace kq {

class BindingList;
class GlobalMiscPanel;
class GlobalDevicePanel;
class GlobalCalibrationPanel;
struct EditorContext;

// The Global tab: the Misc., External Device and Expr. Calibration panels with their titles.
class GlobalTab : public QWidget {
    Q_OBJECT

  public:
    GlobalTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode.
    void showDocument();

    GlobalMiscPanel* miscPanel() const { return m_misc; }
    GlobalDevicePanel* devicePanel() const { return m_device; }
    GlobalCalibrationPanel* calibrationPanel() const { return m_calibration; }

  private:
    std::array<BindingList*, 3> lists() const;

    EditorContext& m_context;
    GlobalMiscPanel* m_misc = nullptr;
    GlobalDevicePanel* m_device = nullptr;
    GlobalCalibrationPanel* m_calibration = nullptr;
};

} // namespace kq
