#pragma once
#include "platform/data/Dataset.h"
#include <QWidget>

class QToolButton;

namespace ui {

// A row of buttons acting on a dataset: first, previous, next, last, insert,
// delete (no question), edit, save, cancel and refresh. Buttons are enabled
// by the dataset's state and position.
class NavigatorBar : public QWidget
{
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, ButtonCount };

    explicit NavigatorBar(data::Dataset *dataset, QWidget *parent = nullptr, bool movesOnly = false);

    void setHints(const QStringList &hints); // in the order of Button
    QToolButton *button(Button b) const { return m_buttons[b]; }

private:
    void run(Button b);
    void updateButtons();

    data::Dataset *m_dataset;
    QToolButton *m_buttons[ButtonCount] = {};
};

} // namespace ui
