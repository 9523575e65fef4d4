#pragma once
#include <QStringList>

// The 24 permission groups of setup_i, in the order the login loads them.
inline const QStringList kPermissionGroups = {
    QStringLiteral("CLI"), QStringLiteral("FOR_"), QStringLiteral("FUN"), QStringLiteral("DEP"),
    QStringLiteral("FIL"), QStringLiteral("REC"), QStringLiteral("SUB"), QStringLiteral("GRU"),
    QStringLiteral("GRI"), QStringLiteral("ORC"), QStringLiteral("ENT"), QStringLiteral("PRO"),
    QStringLiteral("TRF"), QStringLiteral("CMO"), QStringLiteral("BAI"), QStringLiteral("CMOC"),
    QStringLiteral("TCO"), QStringLiteral("CAI"), QStringLiteral("CPG"), QStringLiteral("CHQ"),
    QStringLiteral("TSF"), QStringLiteral("TFS"), QStringLiteral("RFS"), QStringLiteral("UTI")};
