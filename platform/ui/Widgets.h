#pragma once
#include <functional>
#include <QString>

class QCheckBox;
class QDateEdit;
class QDialog;
class QEvent;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace data {
class Dataset;
}

namespace ui {

// A focus event the user caused (Tab, Enter, a click, a shortcut), not a
// window or menu opening over the widget or closing: only those save rows.
bool isUserFocusMove(const QEvent *event);

// Letters typed in the box become capitals as they are typed.
void forceUpperCase(QLineEdit *edit);

// A date box that can stand empty: its lowest date (shown blank) is no date.
QDateEdit *optionalDateEdit(QWidget *parent, const QString &objectName);

// An objectName made from a caption: "btn" + "S&ub Grupo" -> "btnSubGrupo".
QString objectNameFor(const QString &prefix, const QString &caption);

// The OK and cancel buttons of a pick window ("btnOk", "btnCancelar"), at the
// right of the returned row; cancel rejects the dialog, OK is the caller's.
QHBoxLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, const QString &okCaption = QStringLiteral("OK"),
                         const QString &cancelCaption = QStringLiteral("Cancelar"));

// A check box that only shows a state ("Fechada"): no mouse, no focus.
QCheckBox *stateCheckBox(QWidget *parent, const QString &objectName, const QString &caption);
// A read-only total, right-aligned, out of the tab order.
QLineEdit *totalBox(QWidget *parent, const QString &objectName, int width = 120);
// The small "..." button beside a box or grid that opens a look-up; the
// action runs as a command.
QPushButton *lookupButton(QWidget *parent, const QString &objectName, const QString &hint, std::function<void()> action);

// The dataset a box or grid shows (set by the field binder and bindGrid); the
// nearest one up the parent chain, or null.
void setDatasetOf(QWidget *widget, data::Dataset *dataset);
data::Dataset *datasetOf(const QWidget *widget);

} // namespace ui
