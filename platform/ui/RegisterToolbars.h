#pragma once
#include "platform/data/Dataset.h"
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;

namespace ui {

// The toolbars of a register window: the main (browse) toolbar, the
// navigation toolbar and the editing toolbar. While the dataset is being
// edited or inserted only the editing toolbar shows, at the left edge;
// otherwise the main and navigation toolbars.
class RegisterToolbars : public QWidget
{
    Q_OBJECT
public:
    explicit RegisterToolbars(data::Dataset *dataset, QWidget *parent = nullptr);

    // Each button runs its action as a command; its objectName is "btn" plus
    // the caption's letters ("S&ub Grupo" -> "btnSubGrupo").
    QPushButton *addMain(const QString &caption, std::function<void()> action);
    QPushButton *addEdit(const QString &caption, std::function<void()> action);
    QPushButton *addNavigation(const QString &caption, std::function<void()> action);
    // The editing pair: save (when editing or inserting) and cancel (the
    // pending changes), each back to the browsing toolbars.
    void addSaveCancel(const QString &save, const QString &cancel);
    // First, previous, next and last row, acting only while the dataset is open.
    void addMoves(const QStringList &captions = {QStringLiteral("&Primeiro"), QStringLiteral("&Anterior"),
                                                 QStringLiteral("&Próximo"), QStringLiteral("&Último")});

    void showEditing(bool editing);
    bool isShowingEditing() const { return m_editing; }
    QPushButton *button(const QString &caption) const;

private:
    QWidget *mainBar;
    QWidget *navigationBar;
    QWidget *editBar;
    QPushButton *add(QWidget *bar, const QString &caption, std::function<void()> action);

    data::Dataset *m_dataset;
    bool m_editing = false;
};

} // namespace ui
