/*
 * Fills a combo box with display texts, each with a key as item data, from a query's rows or from
 * a dataset's rows. The old items are cleared only after the query runs or the dataset opens.
 */
#include "platform/ui/ComboFill.h"
#include "platform/data/Dataset.h"
#include <QComboBox>
#include <QSqlQuery>

namespace ui {

void fillCombo(QComboBox *combo, data::Connection &connection, const QString &sql, const QVariantMap &params)
{
    QSqlQuery q = connection.execute(sql, params);
    combo->clear();
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0));
}

void fillCombo(QComboBox *combo, data::Dataset &rows, const QString &textColumn, const QString &keyColumn)
{
    rows.open();
    combo->clear();
    for (int r = 0; r < rows.recordCount(); ++r)
        combo->addItem(rows.valueAt(r, textColumn).toString(), keyColumn.isEmpty() ? QVariant() : rows.valueAt(r, keyColumn));
}

} // namespace ui
