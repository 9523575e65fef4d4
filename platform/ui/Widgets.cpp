/*
 * Small factories and helpers shared by the program's forms. They build widgets with set
 * behaviour: upper-case boxes, optional date boxes, read-only totals, display-only check boxes,
 * look-up buttons and OK/cancel rows. They also keep a dataset on a widget as a dynamic property
 * and find it again up the parent chain, and tell a user's focus move from one caused by a window
 * or popup.
 */
#include "platform/ui/Widgets.h"
#include <QFocusEvent>
#include "platform/ui/DateBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Command.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QValidator>

namespace ui {

namespace {

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Accepts every input after upper-casing it in place, so no keystroke is refused; the cursor
    // position is left as it was.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The property holds the dataset inside a QPointer, so a dataset deleted later reads back as null
// instead of a dangling pointer.
const char *const kDatasetProperty = "qox.dataset";

} // namespace

void forceUpperCase(QLineEdit *edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}

QString objectNameFor(const QString &prefix, const QString &caption)
{
    QString name = prefix;
    // Accents are decomposed first so base letters survive: "Ação" becomes A, c, cedilla, a,
    // tilde, o, and keeping only ASCII letters and digits gives "Acao"; spaces and '&' are dropped
    // too.
    for (const QChar c : caption.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c;
    return name;
}

QHBoxLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, const QString &okCaption,
                         const QString &cancelCaption)
{
    ok = new QPushButton(okCaption, dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel = new QPushButton(cancelCaption, dialog);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    // Neither button becomes the default button when it takes focus.
    for (QPushButton *b : {ok, cancel}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

void setDatasetOf(QWidget *widget, data::Dataset *dataset)
{
    widget->setProperty(kDatasetProperty, QVariant::fromValue(QPointer<QObject>(dataset)));
}

data::Dataset *datasetOf(const QWidget *widget)
{
    // Starts at the widget itself and climbs its parents; the first property holding a live
    // Dataset wins, so a value on a child overrides one on its form.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kDatasetProperty);
        if (v.isValid())
            if (auto *d = qobject_cast<data::Dataset *>(v.value<QPointer<QObject>>().data()))
                return d;
    }
    return nullptr;
}

QDateEdit *optionalDateEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new DateBox(parent);
    edit->setObjectName(objectName);
    return edit;
}

QCheckBox *stateCheckBox(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    // Clicks pass through to what lies underneath, so the user cannot toggle the box; with no
    // focus the keyboard cannot either.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLineEdit *totalBox(QWidget *parent, const QString &objectName, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(width);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton *lookupButton(QWidget *parent, const QString &objectName, const QString &hint, std::function<void()> action)
{
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(objectName);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    QObject::connect(b, &QPushButton::clicked, b, [action = std::move(action)] { runCommand(action); });
    return b;
}

bool isUserFocusMove(const QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    // Only window activation and popup reasons (menus, combo lists) are excluded; every other
    // reason counts as the user's move.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace ui
