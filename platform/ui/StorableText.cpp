/*
 * Keeps text boxes to the characters the database can store: Latin-1 plus the characters listed in
 * the table. One application-wide event filter attaches a guard to each line edit, editable combo
 * or text edit the first time it takes focus. From then on each user edit is checked, the refused
 * characters are removed with the cursor kept in place, and a warning names them. unstorableChars
 * can also be called directly to check text.
 */
#include "platform/ui/StorableText.h"
#include "platform/ui/MessageService.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

bool isStorableChar(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII and 0xA0 to 0xFF are accepted as they stand; only 0x80 to 0x9F and values above 0xFF
    // need the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    // Windows-1252's characters in 0x80-0x9F (the five bytes it leaves
    // undefined stand for themselves in the server's latin1).
    static const char16_t windows1252[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
                                           0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
                                           0x0161, 0x203A, 0x0153, 0x017E, 0x0178, 0x0081, 0x008D, 0x008F, 0x0090, 0x009D};
    for (char16_t w : windows1252)
        if (u == w)
            return true;
    return false;
}

QString unstorableChars(const QString &text)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane comes as a pair: kept whole.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, length);
        // Each refused character or pair is listed once, in order of first appearance.
        if ((length == 2 || !isStorableChar(text.at(i))) && !found.contains(one))
            found += one;
        i += length - 1;
    }
    return found;
}

namespace {

QString storablePart(const QString &text, int *cursor)
{
    QString kept;
    int removedBeforeCursor = 0;
    // Works per QChar, so both halves of a surrogate pair are dropped and both move the cursor.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isStorableChar(text.at(i)))
            kept += text.at(i);
        else if (i < *cursor)
            ++removedBeforeCursor;
    }
    *cursor -= removedBeforeCursor;
    return kept;
}

void tellRefused(const QString &chars)
{
    showWarning(QStringLiteral("Atenção"),
                QStringLiteral("O banco de dados não guarda %1: retirado do texto.").arg(chars.size() == 1 ? QStringLiteral("o caractere ") + chars
                                                                                                    : QStringLiteral("os caracteres ") + chars));
}

class StorableTextGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // An editable combo is guarded through its inner line edit, which is why the combo is
            // tested first.
            if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->lineEdit())
                guard(combo->lineEdit());
            else if (auto *edit = qobject_cast<QLineEdit *>(watched))
                guard(edit);
            else if (auto *plain = qobject_cast<QPlainTextEdit *>(watched))
                guard(plain);
            else if (auto *rich = qobject_cast<QTextEdit *>(watched))
                guard(rich);
        }
        // The focus event is never consumed, so the box still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    static bool firstTime(QObject *box)
    {
        // A dynamic property on the box makes sure the handler is connected only once, however
        // often the box gains focus.
        if (box->property("qoxStorableText").toBool())
            return false;
        box->setProperty("qoxStorableText", true);
        return true;
    }

    static void guard(QLineEdit *edit)
    {
        if (!firstTime(edit))
            return;
        // textEdited fires only for user edits, so text set by the program is not checked, and the
        // setText below does not emit it again.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            const QString refused = unstorableChars(text);
            if (refused.isEmpty())
                return;
            int cursor = edit->cursorPosition();
            const QString kept = storablePart(text, &cursor);
            edit->setText(kept);
            edit->setCursorPosition(cursor);
            // Re-entering this handler with kept finds nothing refused and returns at once.
            emit edit->textEdited(kept); // whoever took the typed text takes this one
            tellRefused(refused);
        });
    }

    template <class Box>
    static void guard(Box *box)
    {
        if (!firstTime(box))
            return;
        // textChanged also fires for program changes, hence the focus test; the setPlainText below
        // fires it again with clean text, which returns early.
        QObject::connect(box, &Box::textChanged, box, [box] {
            if (!box->hasFocus())
                return; // filled by the program
            const QString text = box->toPlainText();
            const QString refused = unstorableChars(text);
            if (refused.isEmpty())
                return;
            int cursor = box->textCursor().position();
            const QString kept = storablePart(text, &cursor);
            box->setPlainText(kept);
            QTextCursor c = box->textCursor();
            c.setPosition(cursor);
            box->setTextCursor(c);
            tellRefused(refused);
        });
    }
};

} // namespace

void installStorableTextGuard()
{
    // The QPointer becomes null if the filter is destroyed, so a later call can install a new one;
    // otherwise repeated calls do nothing.
    static QPointer<StorableTextGuard> guard;
    if (guard)
        return;
    guard = new StorableTextGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace ui
