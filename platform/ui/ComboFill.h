#pragma once
#include "platform/data/Connection.h"
#include <QVariantMap>

class QComboBox;
namespace data {
class Dataset;
}

namespace ui {

// Replaces a combo box's items with (text, key) pairs: from a statement's rows
// (first column the key, second the text) or from two columns of a dataset,
// which is opened first. A key column left empty stores no key.
void fillCombo(QComboBox *combo, data::Connection &connection, const QString &sql, const QVariantMap &params = {});
void fillCombo(QComboBox *combo, data::Dataset &rows, const QString &textColumn, const QString &keyColumn = {});

} // namespace ui
