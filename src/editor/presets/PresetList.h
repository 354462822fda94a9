#pragma once

#include <QFrame>

class QListWidget;
class QScrollBar;

namespace kq {

struct EditorContext;

// The preset list of the Presets tab: one row per listed preset ("number name") in a ridged frame, with
// its scroll bar along the right edge.
class PresetList : public QFrame {
    Q_OBJECT

  public:
    PresetList(EditorContext& context, QWidget* parent);

    // Lists presets 1..count with their names from the document (count is limited to the presets held).
    void fill(int count);
    // Shows a preset's current name in its row; a preset that has no row is left alone.
    void showName(int index);
    int count() const;
    // The text of a row ("" for a row that does not exist).
    QString rowText(int row) const;

    QListWidget* listBox() const { return m_list; }
    QScrollBar* scrollBar() const { return m_scrollBar; }

    static QString rowCaption(int index, const std::string& name);

  signals:
    // The user chose a row (by mouse or keyboard).
    void rowSelected(int row);

  private:
    // Gives the list the one font in which its widest row fits.
    void fitRows();

    EditorContext& m_context;
    QListWidget* m_list = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    bool m_filling = false;
};

} // namespace kq
