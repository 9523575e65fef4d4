#pragma once
#include "finance/FechamentoCaixa.h"
#include "platform/data/Connection.h"
#include <QDate>

// The main window's start-up writes and checks, on the injected clock.

// Start record of this desktop in numerocaixaloja.
void RegistraInicio(data::Connection &loja, const QString &maquina);

// True when a register of the shift holding hora, opened yesterday or
// earlier, was never closed.
bool CaixaDoTurnoAberto(data::Connection &principal, const QString &hora);

// Marks today as started in trabalhos; false when today is marked already
// (this is not the day's first start).
bool MarcaPrimeiroInicioDoDia(data::Connection &loja, const QString &diaSemana, const QString &maquina);

// Deletes day marks older than two days and start records older than 180 days.
void LimpaRegistrosAntigos(data::Connection &loja);
