#pragma once
#include "platform/report/Csv.h"
#include "platform/report/Report.h"

// A laid-out report read the way the tests look at it.
namespace relatorio {

// The detail rows as a spreadsheet reads them (without the header row).
inline QStringList linhas(const report::Document &d)
{
    return report::csvText(d).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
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
