/*
 * Builds a row of tool buttons acting directly on a dataset. The constructor creates one button
 * per Button value, or only the four moves when movesOnly is set. Each click calls run through
 * runCommand. updateButtons re-enables the buttons from the dataset's state and position after
 * every state change, row change or reset, and once at construction.
 */
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/Command.h"
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

NavigatorBar::NavigatorBar(data::Dataset *dataset, QWidget *parent, bool movesOnly) : QWidget(parent), m_dataset(dataset)
{
    setObjectName(QStringLiteral("navBar"));
    struct Look
    {
        const char *name;
        QStyle::StandardPixmap icon;
        const char *text;
    };
    // Indexed by Button, so its order must follow the enum; the icon field is ignored for entries
    // with text.
    static const Look looks[ButtonCount] = {
        {"nbFirst", QStyle::SP_MediaSkipBackward, nullptr}, {"nbPrior", QStyle::SP_MediaSeekBackward, nullptr},
        {"nbNext", QStyle::SP_MediaSeekForward, nullptr},   {"nbLast", QStyle::SP_MediaSkipForward, nullptr},
        {"nbInsert", QStyle::SP_CustomBase, "+"},           {"nbDelete", QStyle::SP_CustomBase, "-"},
        {"nbEdit", QStyle::SP_CustomBase, "^"},             {"nbPost", QStyle::SP_DialogApplyButton, nullptr},
        {"nbCancel", QStyle::SP_DialogCancelButton, nullptr}, {"nbRefresh", QStyle::SP_BrowserReload, nullptr}};
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        // With movesOnly, the buttons after Last are never made and their m_buttons slots stay
        // null. setHints and updateButtons skip those slots, and button() returns nullptr for
        // them.
        if (movesOnly && i > Last)
            break;
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(looks[i].name));
        if (looks[i].text)
            b->setText(QLatin1String(looks[i].text));
        else
            b->setIcon(style()->standardIcon(looks[i].icon));
        b->setMinimumSize(28, 26);
        layout->addWidget(b);
        // The index is captured by value and cast back to Button when clicked.
        connect(b, &QToolButton::clicked, this, [this, i] { runCommand([&] { run(Button(i)); }); });
        m_buttons[i] = b;
    }
    layout->addStretch();
    connect(dataset, &data::Dataset::stateChanged, this, &NavigatorBar::updateButtons);
    connect(dataset, &data::Dataset::currentRowChanged, this, &NavigatorBar::updateButtons);
    connect(dataset, &data::Dataset::rowsReset, this, &NavigatorBar::updateButtons);
    updateButtons();
}

void NavigatorBar::setHints(const QStringList &hints)
{
    // Extra hints are ignored; with fewer hints, the remaining buttons keep no tooltip.
    for (int i = 0; i < ButtonCount && i < hints.size(); ++i)
        if (m_buttons[i])
            m_buttons[i]->setToolTip(hints.at(i));
}

void NavigatorBar::run(Button b)
{
    // run does not check state: it relies on updateButtons disabling buttons that don't apply,
    // since disabled buttons emit no click.
    data::Dataset &d = *m_dataset;
    switch (b) {
    case First: d.first(); break;
    case Prior: d.prior(); break;
    case Next: d.next(); break;
    case Last: d.last(); break;
    case Insert: d.append(); break;
    case Delete: d.remove(); break;
    case Edit: d.edit(); break;
    case Post: d.post(); break;
    case Cancel: d.cancel(); break;
    case Refresh: d.refresh(); break;
    // ButtonCount is not a button; it is listed only to cover every enum value.
    case ButtonCount: break;
    }
}

void NavigatorBar::updateButtons()
{
    const bool open = m_dataset->isOpen();
    const bool editing = m_dataset->isEditing();
    const bool browsing = open && !editing;
    const bool hasRow = open && !m_dataset->isEmpty();
    const int row = m_dataset->currentRow();
    // Row -1, meaning no current row, counts as both first and last, so no move button is enabled.
    const bool atFirst = row <= 0;
    // With 3 records, row 2 is last: Next and Last are off. With row 0, First and Prior are off
    // while Next and Last stay on.
    const bool atLast = row < 0 || row >= m_dataset->recordCount() - 1;
    // Ordered as Button. Insert needs only browsing, even when empty; Delete and Edit also need a
    // row; Post and Cancel need editing; Refresh needs browsing.
    const bool enabled[ButtonCount] = {browsing && !atFirst, browsing && !atFirst, browsing && !atLast, browsing && !atLast,
                                       browsing,            hasRow && browsing,  hasRow && browsing,  editing,
                                       editing,             browsing};
    for (int i = 0; i < ButtonCount; ++i)
        if (m_buttons[i])
            m_buttons[i]->setEnabled(enabled[i]);
}

} // namespace ui
