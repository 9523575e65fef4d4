#pragma once
#include "platform/data/Dataset.h"
#include <QGroupBox>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace ui {

// The search area of a register or look-up: an upper-case box, the search
// buttons beside it and, when asked for, the 26 letter buttons "&A" to "&Z".
class SearchBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit SearchBox(const QString &title, QWidget *parent = nullptr);

    // Each button runs its action as a command.
    QPushButton *addButton(const QString &caption, std::function<void()> action);
    // A letter button writes its letter into the box, then runs the action.
    void addLetterButtons(std::function<void(QChar)> action);

    // The typed text. An empty box (tested before trimming) shows the warning
    // "Atenção" with the message, puts the cursor back in the box and ends the
    // command silently.
    QString typed(const QString &emptyMessage) const;

    QLineEdit *edit;

private:
    void releaseLetterAccelerators();
    QHBoxLayout *m_buttons;
    QGridLayout *m_letters = nullptr;
};

// Runs a search statement on a dataset, the pattern bound to :texto.
void runSearch(data::Dataset &dataset, const QString &sql, const QVariant &pattern);
// The same with the value of every ":name" of the statement given.
void runSearch(data::Dataset &dataset, const QString &sql, const QVariantMap &params);

} // namespace ui
