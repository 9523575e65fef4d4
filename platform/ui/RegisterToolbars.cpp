/*
 * Holds a register's buttons in three bars: edit on the left, main beside it and navigation pushed
 * to the right. showEditing shows only the edit bar while the dataset edits, and only the other
 * two otherwise. It follows the dataset's stateChanged signal, and the Save and Cancel actions
 * also call it directly. Every added button runs its action through runCommand. button() finds one
 * by its caption.
 */
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/Command.h"
#include "platform/ui/Widgets.h"
#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

namespace {

// Each bar gets its own horizontal layout, which add() relies on when it appends buttons.
QWidget *makeBar(QWidget *parent, const QString &name)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(name);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return bar;
}

} // namespace

RegisterToolbars::RegisterToolbars(data::Dataset *dataset, QWidget *parent)
    : QWidget(parent), m_dataset(dataset)
{
    setObjectName(QStringLiteral("pnlBotoes"));
    mainBar = makeBar(this, QStringLiteral("tbPrincipal"));
    navigationBar = makeBar(this, QStringLiteral("tbNavegacao"));
    editBar = makeBar(this, QStringLiteral("tbEdicao"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The edit and main bars are never visible together, so the edit bar takes the place the main
    // bar would hold.
    layout->addWidget(editBar);
    layout->addWidget(mainBar);
    layout->addStretch(1);
    layout->addWidget(navigationBar);
    // The bars switch whenever the dataset's state changes, whoever changed it.
    connect(dataset, &data::Dataset::stateChanged, this, [this] { showEditing(m_dataset->isEditing()); });
    showEditing(dataset->isEditing());
}

QPushButton *RegisterToolbars::add(QWidget *bar, const QString &caption, std::function<void()> action)
{
    auto *b = new QPushButton(caption, bar);
    b->setObjectName(objectNameFor(QStringLiteral("btn"), caption));
    // Without autoDefault, the button never becomes a dialog's default button and never takes
    // Enter.
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    bar->layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, [action = std::move(action)] { runCommand(action); });
    return b;
}

QPushButton *RegisterToolbars::addMain(const QString &caption, std::function<void()> action)
{
    return add(mainBar, caption, std::move(action));
}

QPushButton *RegisterToolbars::addEdit(const QString &caption, std::function<void()> action)
{
    return add(editBar, caption, std::move(action));
}

QPushButton *RegisterToolbars::addNavigation(const QString &caption, std::function<void()> action)
{
    return add(navigationBar, caption, std::move(action));
}

void RegisterToolbars::addSaveCancel(const QString &save, const QString &cancel)
{
    // Posts only while editing, then switches to the main bars even if the dataset was not
    // editing. If post already changed the state, the second call repeats the same layout.
    addEdit(save, [this] {
        if (m_dataset->isEditing())
            m_dataset->post();
        showEditing(false);
    });
    addEdit(cancel, [this] {
        if (m_dataset->isEditing())
            m_dataset->cancel();
        showEditing(false);
    });
}

void RegisterToolbars::addMoves(const QStringList &captions)
{
    // Ordered first, previous, next, last to match the captions; captions past the fourth are
    // ignored.
    const std::function<void(data::Dataset &)> moves[] = {
        [](data::Dataset &d) { d.first(); }, [](data::Dataset &d) { d.prior(); },
        [](data::Dataset &d) { d.next(); }, [](data::Dataset &d) { d.last(); }};
    for (int i = 0; i < 4 && i < captions.size(); ++i)
        addNavigation(captions.at(i), [this, move = moves[i]] {
            // On a closed dataset the move does nothing.
            if (m_dataset->isOpen())
                move(*m_dataset);
        });
}

void RegisterToolbars::showEditing(bool editing)
{
    // Records the mode last shown.
    m_editing = editing;
    // Hidden first, then shown: never both at once, or the window would grow to
    // hold them side by side and stay that wide.
    // A hidden bar is disabled too, so its buttons' accelerators never stand
    // in the way of a visible button's.
    for (QWidget *bar : {editBar, mainBar, navigationBar})
        if ((bar == editBar) != editing) {
            bar->setVisible(false);
            bar->setEnabled(false);
        }
    for (QWidget *bar : {editBar, mainBar, navigationBar})
        if ((bar == editBar) == editing) {
            bar->setEnabled(true);
            bar->setVisible(true);
        }
}

QPushButton *RegisterToolbars::button(const QString &caption) const
{
    // Searches every descendant push button, hidden bars included, by exact text, accelerator "&"
    // included; with duplicate captions, the first one found is returned.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace ui
