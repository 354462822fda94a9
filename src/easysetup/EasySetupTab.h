#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QPushButton;

namespace kq {

struct EditorContext;

// The three-step Easy Setup wizard: model, controlled device, template.
class EasySetupTab : public QWidget {
    Q_OBJECT

  public:
    EasySetupTab(EditorContext& context, QWidget* parent = nullptr);

    void press_easysetup1(const QString& modelCode);
    void press_easysetup2(const QString& deviceCode);
    void press_easysetup3(const QString& templateCode);
    // Back to step 1 (target 0) or step 2 (any other target).
    void press_easysetup_return(int target);
    // Hands an existing notes file to the system to be shown; does nothing when it does not exist.
    void read_txt(const QString& path);

    // Asked before a template replaces the settings; false keeps the wizard at step 3 and changes nothing.
    void setReplaceCheck(std::function<bool()> check) { m_replaceCheck = std::move(check); }

    // The code built so far: "", a model code, or model and device code.
    QString easysetup() const { return m_easysetup; }
    // 1, 2 or 3.
    int step() const { return m_step; }

  signals:
    // A template was chosen: the editor loads path_templates + code + ".hex" (its notes have been opened).
    void templateChosen(const QString& code);

  private:
    void buildStep1();
    void buildStep2();
    void buildStep3();
    // Shows the captions on the template buttons as they stand ("&" included), in one size.
    void showTemplateCaptions(const QStringList& captions);
    // The text colour of the grey buttons.
    QColor greyButtonText() const;
    QFrame* makeFrame(const QString& name, const QString& title);
    QFrame* makeTile(QWidget* parent, int x, int y);
    QPushButton* makeBackButton(QWidget* parent, const QString& name, const QString& caption);
    void showStep(int step);

    EditorContext& m_context;
    QString m_easysetup;
    int m_step = 1;
    std::array<QFrame*, 3> m_frames{};
    std::array<QPushButton*, 10> m_templateButtons{};
    std::function<bool()> m_replaceCheck;
};

} // namespace kq
