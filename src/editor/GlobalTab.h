#pragma once

#include "EditorContext.h"

#include <QWidget>

namespace kq {

class GlobalMiscPanel;
class GlobalDevicePanel;
class GlobalCalibrationPanel;

// The Global tab: the Misc., External Device and Expr. Calibration panels with their titles.
class GlobalTab : public QWidget {
    Q_OBJECT

  public:
    GlobalTab(EditorContext& context, QWidget* parent = nullptr);

    // Shows the document after a decode.
    void showDocument();
    // Stores what the encoder reads from this tab's widgets at save time (typed text included).
    void storeTypedValues();

    GlobalMiscPanel* miscPanel() const { return m_misc; }
    GlobalDevicePanel* devicePanel() const { return m_device; }
    GlobalCalibrationPanel* calibrationPanel() const { return m_calibration; }

  private:
    EditorContext& m_context;
    GlobalMiscPanel* m_misc = nullptr;
    GlobalDevicePanel* m_device = nullptr;
    GlobalCalibrationPanel* m_calibration = nullptr;
};

} // namespace kq
