#pragma once
#include "platform/data/Dataset.h"
#include <QObject>
#include <QPointer>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {

struct EditOptions
{
    bool upperCase = false;
    QString inputMask;   // QLineEdit input mask ("99999-999")
    QString displayMask; // number mask shown while browsing ("#,##0.00")
    bool readOnly = false;
    int maxLength = 0;
};

// Ties edit boxes to fields of a dataset: the boxes show the current row, and
// typing in a box puts the row into editing and writes the field.
class FieldBinder : public QObject
{
    Q_OBJECT
public:
    explicit FieldBinder(data::Dataset *dataset, QObject *parent = nullptr);

    void bind(QLineEdit *edit, const QString &field, const EditOptions &options = {});
    void bind(QDateEdit *edit, const QString &field);
    void bind(QPlainTextEdit *edit, const QString &field, bool upperCase = false);
    void bind(QCheckBox *box, const QString &field, const QVariant &checked = QStringLiteral("S"),
              const QVariant &unchecked = QStringLiteral("N"));
    // Drop-down: the item data (or the text when an item has none) is stored.
    void bind(QComboBox *box, const QString &field);
    // Radio group: button i stores values[i].
    void bind(QButtonGroup *group, const QString &field, const QVariantList &values);

    // A row of radio buttons in parent ("rb" + field + index), bound to the
    // field: button i stores values[i].
    QWidget *addRadioGroup(QWidget *parent, const QString &field, const QStringList &captions, const QVariantList &values);

    // A new line edit in parent, named and bound to the field.
    QLineEdit *addLineEdit(QWidget *parent, const QString &objectName, const QString &field, const EditOptions &options = {});

    // Shows the current row in every bound box.
    void refresh();
    bool eventFilter(QObject *watched, QEvent *event) override;
    data::Dataset *dataset() const { return m_dataset; }

private:
    struct Binding
    {
        QPointer<QObject> widget;
        QString field;
        std::function<void()> show;
        bool typed = false; // a text box: not re-shown while the user types in it
    };
    // Puts the row into editing (once) and writes a value; false when refused.
    bool write(const QString &field, const QVariant &value);
    void add(QObject *widget, const QString &field, std::function<void()> show);
    const Binding *bindingOf(const QObject *widget) const;
    // A number box left with text that is not a number: said, and the box
    // shows the row's value again.
    void checkNumber(QLineEdit *edit, const Binding &binding);

    QPointer<data::Dataset> m_dataset; // may go before the boxes (a window's member)
    QList<Binding> m_bindings;
    bool m_showing = false;
    QString m_writing; // the field a box is writing right now
};

} // namespace ui
