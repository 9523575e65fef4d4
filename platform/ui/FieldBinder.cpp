/*
 * Keeps a set of boxes in step with one dataset's current row. Each bind overload registers,
 * through add, a show closure that copies the field into its box, and connects the box's change
 * signal to write, which puts the row into editing and sets the field. Dataset signals re-show the
 * boxes; m_showing is raised around every show so the change signals it fires write nothing back,
 * and m_writing keeps the box being typed in from being redrawn. Number line edits also get key
 * handling and a check on leaving, through eventFilter.
 */
#include "platform/ui/FieldBinder.h"
#include "platform/core/ErrorReport.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <QKeyEvent>
#include "platform/ui/Format.h"
#include "platform/ui/Widgets.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QValidator>

namespace ui {

namespace {

// An unknown field (index -1) counts as not numeric, so its box gets no number handling.
bool isNumericField(const data::Dataset *dataset, const QString &field)
{
    const int index = dataset->fieldIndex(field);
    if (index < 0)
        return false;
    return isNumericType(dataset->fields().at(index).type.id());
}

// Null gives empty text; floating values keep 15 significant digits with a decimal comma and no
// grouping (1234.5 gives "1234,5", which the number validator accepts); dates are dd/MM/yyyy.
QString editText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    if (v.typeId() == QMetaType::QDate)
        return formatDate(v.toDate());
    return v.toString();
}

} // namespace

FieldBinder::FieldBinder(data::Dataset *dataset, QObject *parent) : QObject(parent), m_dataset(dataset)
{
    connect(dataset, &data::Dataset::currentRowChanged, this, &FieldBinder::refresh);
    connect(dataset, &data::Dataset::stateChanged, this, &FieldBinder::refresh);
    connect(dataset, &data::Dataset::rowsReset, this, &FieldBinder::refresh);
    // Values written by code show at once; the box being typed in is left alone.
    connect(dataset, &data::Dataset::rowChanged, this, [this](int row) {
        // Only the current row is redrawn, and not while boxes are already being shown.
        if (row != m_dataset->currentRow() || m_showing)
            return;
        m_showing = true;
        // The text box being typed in keeps its cursor; every other box (a
        // radio button clicked into editing, say) shows what will be saved.
        core::reportingErrors([this] {
            for (const Binding &b : std::as_const(m_bindings))
                if (b.widget && (!b.typed || b.field.compare(m_writing, Qt::CaseInsensitive) != 0))
                    b.show();
        });
        m_showing = false;
    });
}

void FieldBinder::add(QObject *widget, const QString &field, std::function<void()> show)
{
    if (auto *w = qobject_cast<QWidget *>(widget))
        setDatasetOf(w, m_dataset);
    // Only free-text boxes are marked typed; the rowChanged handler skips re-showing the one whose
    // field is being written.
    const bool typed = qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget);
    m_bindings.push_back({widget, field, std::move(show), typed});
    // Shown at once; m_showing stops the change signals fired by showing from writing back into
    // the row.
    m_showing = true;
    m_bindings.last().show();
    m_showing = false;
}

void FieldBinder::refresh()
{
    // Once the dataset is gone the boxes keep what they last showed.
    if (!m_dataset)
        return;
    m_showing = true;
    core::reportingErrors([this] {
        for (const Binding &b : std::as_const(m_bindings))
            if (b.widget)
                b.show();
    });
    m_showing = false;
}

bool FieldBinder::write(const QString &field, const QVariant &value)
{
    // Refused while boxes are being shown, so showing a row never puts it into editing, and while
    // the dataset is closed.
    if (m_showing || !m_dataset->isOpen())
        return false;
    // Set before setValue so that a rowChanged raised by the write leaves the box being typed in
    // alone.
    m_writing = field;
    const bool ok = runCommand([&] {
        if (!m_dataset->isEditing())
            m_dataset->edit();
        m_dataset->setValue(field, value);
    });
    m_writing.clear();
    if (!ok)
        refresh(); // the box goes back to what the row holds
    return ok;
}

void FieldBinder::bind(QLineEdit *edit, const QString &field, const EditOptions &options)
{
    if (options.upperCase)
        forceUpperCase(edit);
    if (!options.inputMask.isEmpty())
        edit->setInputMask(options.inputMask);
    if (options.maxLength > 0)
        edit->setMaxLength(options.maxLength);
    edit->setReadOnly(options.readOnly);
    edit->installEventFilter(this); // number keys, and the mask shown on leaving
    const QString displayMask = options.displayMask;
    // widthSet lasts across shows of this box, so the maximum length is fitted once, the first
    // time the field is found in an open dataset.
    add(edit, field, [this, edit, field, displayMask, widthSet = false]() mutable {
        const QVariant v = m_dataset->isOpen() && (m_dataset->currentRow() >= 0 || m_dataset->isEditing())
                               ? m_dataset->value(field)
                               : QVariant();
        // The display mask applies only while browsing: with the row in editing and the focus
        // here, the plain form is shown, so the user edits "1234,5" rather than "1.234,50".
        const bool browsing = !m_dataset->isEditing() || !edit->hasFocus();
        const QString shown = browsing && !displayMask.isEmpty() && !v.isNull() ? formatValue(v, displayMask) : editText(v);
        if (edit->text() != shown)
            edit->setText(shown);
        // A text box takes at most what its column holds (the server never cuts for us).
        if (!widthSet && m_dataset->isOpen()) {
            const int index = m_dataset->fieldIndex(field);
            if (index >= 0) {
                const data::FieldInfo &info = m_dataset->fields().at(index);
                // 32767 is QLineEdit's default maximum, so an untouched limit or one larger than
                // the column is cut to the column's length; a smaller limit from the options
                // stays.
                if (info.type.id() == QMetaType::QString && info.length > 0
                    && (edit->maxLength() == 32767 || edit->maxLength() > info.length))
                    edit->setMaxLength(info.length);
                widthSet = true;
            }
        }
        // A number box takes digits, one decimal comma and a sign; nothing else.
        if (!edit->validator() && isNumericField(m_dataset, field)) {
            static const QRegularExpression number(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
            edit->setValidator(new QRegularExpressionValidator(number, edit));
        }
    });
    // textEdited comes from user typing only, not from setText in a show.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString &text) {
        QVariant value = text;
        if (isNumericField(m_dataset, field)) {
            bool ok = true;
            const QString t = text.trimmed();
            // Read as Brazilian Portuguese, so "1.234,5" is 1234.5; blank text writes a null.
            value = t.isEmpty() ? QVariant() : QVariant(QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok));
            if (!ok)
                return; // not a number yet; the row keeps its value until it is
        }
        // If putting the row into editing re-shows the boxes, this box may get the row's old value
        // or another form of it; the typed text and cursor are put back.
        const int cursor = edit->cursorPosition();
        if (write(field, value) && edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
    });
}

const FieldBinder::Binding *FieldBinder::bindingOf(const QObject *widget) const
{
    for (const Binding &b : m_bindings)
        if (b.widget == widget)
            return &b;
    return nullptr;
}

void FieldBinder::checkNumber(QLineEdit *edit, const Binding &binding)
{
    const QString text = edit->text().trimmed();
    bool ok = true;
    // Blank text counts as a number.
    if (!text.isEmpty())
        QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text, &ok);
    if (!ok)
        showWarning(QStringLiteral("Atenção"), QStringLiteral("\"%1\" não é um número válido").arg(text));
    m_showing = true;
    core::reportingErrors(binding.show); // the row's value, with its mask now that the box is left
    m_showing = false;
}

bool FieldBinder::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const Binding *binding = edit && m_dataset ? bindingOf(edit) : nullptr;
    // Only a writable, bound line edit over a numeric field of an open dataset is handled here.
    if (!binding || edit->isReadOnly() || !m_dataset->isOpen() || !isNumericField(m_dataset, binding->field))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // The keypad's decimal key, and a point typed as the only separator,
        // enter the decimal comma.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool keypadDecimal = (key->modifiers() & Qt::KeypadModifier)
                                   && (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
        // A point becomes the decimal comma only while the text has no point and no comma;
        // otherwise it passes as typed.
        const bool pointAlone = key->key() == Qt::Key_Period && !edit->text().contains(QLatin1Char(','))
                                && !edit->text().contains(QLatin1Char('.'));
        const QString typed = key->text();
        // Refuses any printable key but digits, comma, point and minus; Ctrl and Alt combinations
        // pass.
        if (!typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isDigit() && typed != QLatin1String(",")
            && typed != QLatin1String(".") && typed != QLatin1String("-") && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            showWarning(QStringLiteral("Atenção"), QStringLiteral("Digite somente números"));
            return true; // refused in the box
        }
        if (keypadDecimal || pointAlone) {
            // A comma is sent only when the text has none; the original key is swallowed either
            // way, so a second decimal key does nothing.
            if (!edit->text().contains(QLatin1Char(','))) {
                QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
                QCoreApplication::sendEvent(edit, &comma);
            }
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && m_dataset->isEditing()) {
        checkNumber(edit, *binding);
    }
    return QObject::eventFilter(watched, event);
}

QWidget *FieldBinder::addRadioGroup(QWidget *parent, const QString &field, const QStringList &captions, const QVariantList &values)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("rg") + field);
    // Button ids are the caption indexes.
    auto *group = new QButtonGroup(box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), box);
        button->setObjectName(QStringLiteral("rb") + field + QString::number(i));
        group->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch();
    bind(group, field, values);
    return box;
}

QLineEdit *FieldBinder::addLineEdit(QWidget *parent, const QString &objectName, const QString &field, const EditOptions &options)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    if (!options.displayMask.isEmpty())
        edit->setAlignment(Qt::AlignRight);
    bind(edit, field, options);
    return edit;
}

void FieldBinder::bind(QDateEdit *edit, const QString &field)
{
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    add(edit, field, [this, edit, field] {
        const QVariant v = m_dataset->isOpen() && m_dataset->currentRow() >= 0 ? m_dataset->value(field) : QVariant();
        // A null or invalid date shows as the box's minimum date, the value the box treats as
        // empty.
        const QDate shown = v.toDate().isValid() ? v.toDate() : edit->minimumDate();
        if (edit->date() != shown)
            edit->setDate(shown);
    });
    connect(edit, &QDateEdit::dateChanged, this, [this, edit, field](const QDate &date) {
        // The minimum date is written as a null QDate-typed value; the dateChanged fired by a show
        // is refused by write.
        write(field, date == edit->minimumDate() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(date));
    });
}

void FieldBinder::bind(QPlainTextEdit *edit, const QString &field, bool upperCase)
{
    add(edit, field, [this, edit, field] {
        const QVariant v = m_dataset->isOpen() && m_dataset->currentRow() >= 0 ? m_dataset->value(field) : QVariant();
        const QString shown = v.toString();
        if (edit->toPlainText() != shown)
            edit->setPlainText(shown);
    });
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field, upperCase] {
        // textChanged fires for setPlainText too, so redraws are ignored here.
        if (m_showing)
            return;
        QString text = edit->toPlainText();
        // Rewriting the text re-enters this slot, which m_showing turns away; the cursor returns
        // to its old position.
        if (upperCase && text != text.toUpper()) {
            QTextCursor cursor = edit->textCursor();
            const int position = cursor.position();
            m_showing = true;
            edit->setPlainText(text.toUpper());
            cursor = edit->textCursor();
            cursor.setPosition(position);
            edit->setTextCursor(cursor);
            m_showing = false;
            text = text.toUpper();
        }
        write(field, text);
    });
}

void FieldBinder::bind(QCheckBox *box, const QString &field, const QVariant &checked, const QVariant &unchecked)
{
    add(box, field, [this, box, field, checked] {
        const QVariant v = m_dataset->isOpen() && m_dataset->currentRow() >= 0 ? m_dataset->value(field) : QVariant();
        // Compared as text, ignoring case, so "s" counts as checked against "S"; null or any other
        // value leaves the box unchecked.
        box->setChecked(!v.isNull() && v.toString().compare(checked.toString(), Qt::CaseInsensitive) == 0);
    });
    // The toggled fired by a show's setChecked is refused by write.
    connect(box, &QCheckBox::toggled, this, [this, field, checked, unchecked](bool on) {
        write(field, on ? checked : unchecked);
    });
}

void FieldBinder::bind(QComboBox *box, const QString &field)
{
    add(box, field, [this, box, field] {
        const QVariant v = m_dataset->isOpen() && m_dataset->currentRow() >= 0 ? m_dataset->value(field) : QVariant();
        // Item data is matched first, then item text ignoring case; with no match no item is
        // current, and an editable box shows the raw value.
        int index = v.isNull() ? -1 : box->findData(v);
        if (index < 0 && !v.isNull())
            index = box->findText(v.toString(), Qt::MatchFixedString);
        box->setCurrentIndex(index);
        if (index < 0 && box->isEditable())
            box->setEditText(v.toString());
    });
    // activated comes only from the user picking an item.
    connect(box, qOverload<int>(&QComboBox::activated), this, [this, box, field](int index) {
        const QVariant data = box->itemData(index);
        write(field, data.isValid() ? data : QVariant(box->itemText(index)));
    });
}

void FieldBinder::bind(QButtonGroup *group, const QString &field, const QVariantList &values)
{
    for (QAbstractButton *button : group->buttons())
        setDatasetOf(button, m_dataset);
    add(group, field, [this, group, field, values] {
        const QVariant v = m_dataset->isOpen() && m_dataset->currentRow() >= 0 ? m_dataset->value(field) : QVariant();
        const QList<QAbstractButton *> buttons = group->buttons();
        const bool exclusive = group->exclusive();
        // Exclusivity is lifted while setting, or the checked button could not be unchecked when
        // no value matches.
        group->setExclusive(false);
        for (int i = 0; i < buttons.size(); ++i)
            buttons.at(i)->setChecked(i < values.size() && !v.isNull() && v.toString() == values.at(i).toString());
        group->setExclusive(exclusive);
    });
    connect(group, &QButtonGroup::buttonClicked, this, [this, group, field, values](QAbstractButton *button) {
        // The value is picked by the button's place in group->buttons(), not by its id.
        const qsizetype i = group->buttons().indexOf(button);
        if (i >= 0 && i < values.size())
            write(field, values.at(i));
    });
}

} // namespace ui
