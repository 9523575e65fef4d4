/*
 * Builds the search group of a register or look-up: an upper-case line edit with named search
 * buttons beside it and, optionally, a row of 26 letter buttons below. Buttons run their actions
 * through runCommand, and an event filter makes their accelerators click at once. After each
 * addition the letter buttons' accelerators are recomputed, so a named search keeps any letter it
 * claims. typed is the read step a search action calls first, and it ends the command on an empty
 * box.
 */
#include "platform/ui/SearchBox.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QVBoxLayout>

namespace ui {

namespace {
// A search started by its accelerator key runs at once, without the button's
// 100 ms animated press.
class ImmediateAccelerator : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Ambiguous shortcuts fall through to Qt's own handling, which moves focus between the
        // buttons sharing the key.
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        auto *button = static_cast<QPushButton *>(watched);
        if (!button->isEnabled())
            return false;
        // click() emits clicked at once, and returning true stops the default shortcut handling
        // for this button.
        button->click();
        return true;
    }
};
} // namespace

SearchBox::SearchBox(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
    setObjectName(QStringLiteral("grpPesquisa"));
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edtPesquisa"));
    forceUpperCase(edit);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->addWidget(edit, 1);
    top->addLayout(m_buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
}

QPushButton *SearchBox::addButton(const QString &caption, std::function<void()> action)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(objectNameFor(QStringLiteral("btn"), caption));
    // Not auto-default, so Enter in the search edit does not press a button.
    b->setAutoDefault(false);
    b->installEventFilter(new ImmediateAccelerator(b));
    m_buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, [action = std::move(action)] { runCommand(action); });
    // This runs after every addition, so named buttons and letter buttons may be added in either
    // order.
    releaseLetterAccelerators();
    return b;
}

// A named search keeps its accelerator: the letter button of the same key
// shows its letter without one (Alt+C runs "Por &Codigo", not the letter C).
void SearchBox::releaseLetterAccelerators()
{
    QString taken;
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->objectName().startsWith(QLatin1String("btnLetra")))
            continue;
        // Collects the accelerator letter of every non-letter button, upper-cased; a caption that
        // ends in "&" adds nothing.
        const qsizetype amp = b->text().indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < b->text().size())
            taken += b->text().at(amp + 1).toUpper();
    }
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (!b->objectName().startsWith(QLatin1String("btnLetra")))
            continue;
        // The letter comes from the objectName's last character, because the text itself is
        // rewritten here.
        const QChar letter = b->objectName().back();
        // With "Por &Codigo" present, taken is "C", so btnLetraC shows a plain "C" and the other
        // letters keep "&A", "&B" and so on.
        b->setText(taken.contains(letter) ? QString(letter) : QStringLiteral("&") + letter);
    }
}

void SearchBox::addLetterButtons(std::function<void(QChar)> action)
{
    // The grid is created once and appended below the edit row; the 26 buttons sit in its row 0,
    // columns 0 to 25.
    if (!m_letters) {
        m_letters = new QGridLayout;
        m_letters->setSpacing(2);
        static_cast<QVBoxLayout *>(layout())->addLayout(m_letters);
    }
    for (int i = 0; i < 26; ++i) {
        const QChar letter(QLatin1Char(char('A' + i)));
        auto *b = new QPushButton(QStringLiteral("&") + letter, this);
        b->setObjectName(QStringLiteral("btnLetra") + letter);
        b->setAutoDefault(false);
        b->setFixedWidth(30);
        b->installEventFilter(new ImmediateAccelerator(b));
        m_letters->addWidget(b, 0, i);
        connect(b, &QPushButton::clicked, this, [this, letter, action] {
            // The box shows the letter before the action runs, so the action can also read it from
            // the box.
            edit->setText(letter);
            runCommand([&] { action(letter); });
        });
    }
    releaseLetterAccelerators();
}

QString SearchBox::typed(const QString &emptyMessage) const
{
    // Emptiness is tested before trimming, so a box of only spaces passes and returns an empty
    // string.
    if (edit->text().isEmpty()) {
        showWarning(QStringLiteral("Atenção"), emptyMessage);
        edit->setFocus();
        // SilentAbort ends the running command after the warning.
        throw SilentAbort();
    }
    return edit->text().trimmed();
}

void runSearch(data::Dataset &dataset, const QString &sql, const QVariantMap &params)
{
    dataset.reopen(sql, params);
}

void runSearch(data::Dataset &dataset, const QString &sql, const QVariant &pattern)
{
    dataset.reopen(sql, {{QStringLiteral("texto"), pattern}});
}

} // namespace ui
