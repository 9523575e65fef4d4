#pragma once
#include "finance/FechamentoCaixa.h"
#include "platform/core/Centavos.h"
#include "platform/data/Connection.h"
#include <QDateTime>
#include <QList>
#include <optional>

// The desktop's register through the day: opened with its change fund, money
// taken out ("SANGRIA") or put in ("SUPRIMENTO"), counted and closed.

struct PedidoAbertura
{
    QString numCaixa;
    Centavos troco;
    QString usuario;
    QString maquina;
};

// The register's opening still open (the oldest when a fault left several).
std::optional<AberturaCaixa> AberturaAbertaDoCaixa(data::Connection &connection, const QString &numCaixa);

// Opens the register in one transaction: the abrefechacaixa row (the shift of
// the hour) and its change-fund row ("AD.TROCO", troco = the fund). Refused,
// nothing written, while the register has an opening not closed, whatever its
// shift or day; two desktops opening one register at once: one opening.
// Returns the opening's Controle.
int AbreCaixa(data::Connection &connection, const PedidoAbertura &pedido, const QDateTime &agora);

// Money taken out of the open register ("SANGRIA", es "S", no document
// number: the closing lists it as a payment) or put in ("SUPRIMENTO": es "E",
// species "DINHEIRO"), with its reason, in the register's open opening.
// Refused when the register is not open or the amount is not positive.
// Returns the cash row's Controle.
int LancaSangria(data::Connection &connection, const QString &numCaixa, Centavos valor, const QString &motivo, const QString &usuario,
                 const QDateTime &agora);
int LancaSuprimento(data::Connection &connection, const QString &numCaixa, Centavos valor, const QString &motivo, const QString &usuario,
                    const QDateTime &agora);

// The opening's movements as its closing counts them.
QList<LinhaCaixa> MovimentosDaAbertura(data::Connection &connection, const AberturaCaixa &abertura);

// What the drawer should hold per species counted at closing, from the
// closing's totals: the fund and cash received less cash paid out, the cards,
// the cheques, and PIX or transfers (never in the drawer).
struct ContagemEspecie
{
    QString especie;
    Centavos esperado;
    Centavos contado;
    Centavos diferenca() const { return contado - esperado; }
};
QList<ContagemEspecie> EsperadoPorEspecie(const TotaisCaixa &totais);

// The count printed under the daily report ("quebra de caixa").
SecaoCaixa SecaoDaContagem(const QList<ContagemEspecie> &contagem);

// Stores the closing in the opening and, when counted, its count per species,
// in one transaction retried whole; refused when another desktop closed it.
void FechaComContagem(data::Connection &connection, int controle, const QDate &dia, const QTime &hora, const QString &usuario,
                      const TotaisCaixa &totais, const QList<ContagemEspecie> &contagem);

// The count stored with a closing (empty when it was closed without one).
QList<ContagemEspecie> ContagemGravada(data::Connection &connection, int controle);

// The openings of a period (opened from inicio to fim), per register and time:
// fund, totals written at closing, who opened and closed.
QString SqlDasAberturasDoPeriodo();
