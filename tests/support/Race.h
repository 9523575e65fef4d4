#pragma once
#include "platform/data/Connection.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// How one desktop of a race ended.
struct RaceOutcome
{
    bool done = false; // the work ran to its end
    QString refusal;   // a rule the program told its user (RuleError)
    QString failure;   // anything else
};

// Desktops racing for the same rows: each opens its own connection to each
// database named, then all start together, each on a thread of its own. The
// outcomes come in desktop order (desktops are numbered from 1).
using RaceWork = std::function<void(const QList<data::Connection *> &connections, int desktop)>;
QList<RaceOutcome> raceDesktops(int desktops, const QStringList &databases, const RaceWork &work);
// The same with one database.
QList<RaceOutcome> raceDesktops(int desktops, const QString &database, const std::function<void(data::Connection &, int desktop)> &work);
// One desktop per server given (the nodes of a cluster), each with one connection.
QList<RaceOutcome> raceDesktopsOn(const QList<data::ConnectionSettings> &servers, const std::function<void(data::Connection &, int desktop)> &work);

int doneCount(const QList<RaceOutcome> &outcomes);
QStringList refusals(const QList<RaceOutcome> &outcomes);
QStringList failures(const QList<RaceOutcome> &outcomes);
