#pragma once
#include <QString>

class QLineEdit;
class QWidget;

namespace data {
class Dataset;
}

namespace ui {

// Letters typed in the box become capitals as they are typed.
void forceUpperCase(QLineEdit *edit);

// An objectName made from a caption: "btn" + "S&ub Grupo" -> "btnSubGrupo".
QString objectNameFor(const QString &prefix, const QString &caption);

// The dataset a box or grid shows (set by the field binder and bindGrid); the
// nearest one up the parent chain, or null.
void setDatasetOf(QWidget *widget, data::Dataset *dataset);
data::Dataset *datasetOf(const QWidget *widget);

} // namespace ui
