#pragma once

#include "EditorContext.h"

#include <QWidget>

namespace kq {

// The three-step Easy Setup wizard.
class EasySetupTab : public QWidget {
    Q_OBJECT

public:
    EasySetupTab(EditorContext& context, QWidget* parent = nullptr);

    // Back to step 1 (target 0) or step 2 (any other target).
    void press_easysetup_return(int target);

signals:
    // A template was chosen: load path_templates + code + ".hex" (its notes have been opened).
    void templateChosen(const QString& code);

private:
    EditorContext& m_context;
};

} // namespace kq
