#pragma once
#include "platform/report/Csv.h"
#include "platform/report/Report.h"

// A laid-out report read the way the tests look at it.
namespace relatorio {

// The detail rows as a spreadsheet reads them, under the report's own columns.
inline QStringList linhas(const report::Document &d)
{
    QStringList itens;
    for (const report::CsvRow &r : report::csvTable(d).rows)
        if (r.kind == report::CsvRow::Item)
            itens << report::csvLine(r.values);
    return itens;
}

// Whether some page prints exactly this text.
inline bool mostra(const report::Document &d, const QString &texto)
{
    for (const report::Page &p : d.pages)
        if (p.find(texto))
            return true;
    return false;
}

} // namespace relatorio
