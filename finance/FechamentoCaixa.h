#pragma once
#include "platform/core/Centavos.h"
#include "platform/data/Connection.h"
#include "platform/textprint/TextDocument.h"
#include <QDate>
#include <QList>
#include <QTime>
#include <optional>

// The shift whose interval holds the time ("HH:NN" texts compared); a shift
// that spans midnight (opening after closing) holds the times after its
// opening and before its closing. 0 when none does.
QVariant TurnoDaHora(data::Connection &connection, const QTime &hora);

// A cash-register opening still open.
struct AberturaCaixa
{
    int controle = 0;
    QString numCaixa;
    QDate dataAbertura;
    QString horaAbertura;
    QString usuario;
    QVariant turno;
    QString maquina;
    double troco = 0;
};

// The first opening selected by the condition (on abrefechacaixa, with its
// order), or nothing; trava locks its row until the transaction ends.
std::optional<AberturaCaixa> LeAbertura(data::Connection &connection, const QString &condicao, const QVariantMap &parametros,
                                        bool trava = false);
// The oldest opening of the shift opened up to the day and still open.
std::optional<AberturaCaixa> AberturaDoTurno(data::Connection &connection, const QVariant &turno, const QDate &ate);
// An opening by its Controle, open or closed.
std::optional<AberturaCaixa> AberturaPorControle(data::Connection &connection, int controle);

// One movement of the shift as the closing counts it.
struct LinhaCaixa
{
    QString codigoNota, hora, descricao, especie, es;
    double credito = 0, debito = 0;
    double valor = 0; // what was kept (money in) or paid out
    double troco = 0;
};

// The shift's movements of the day, copied by the closing's row kinds through
// the scratch table (guarded: one closing at a time), in time order. Given an
// opening, the movements that carry it are its own whatever their day or
// shift; those without an opening are still read by day and shift, and those
// of another opening are left out (two registers of a shift close apart).
QList<LinhaCaixa> LinhasDoCaixa(data::Connection &connection, const QDate &dia, const QVariant &turno,
                                std::optional<int> abertura = std::nullopt);

// The closing's totals.
struct TotaisCaixa
{
    Centavos dinheiro, crediarioDinheiro, cartaoDebito, cartaoCredito, crediarioLoja, cheques;
    Centavos fundoTroco, entradas;
    Centavos pagamentos, banco, devolucoes, saidaDinheiro, saidaCartao, saidaCheques, sangrias;
    Centavos descontos;
    Centavos entradaBanco; // PIX and transfers, inside dinheiro: money that never was in the drawer
    Centavos entradasSemTroco() const { return dinheiro + crediarioDinheiro + cartaoDebito + cartaoCredito + crediarioLoja + cheques; }
    TotaisCaixa &operator+=(const TotaisCaixa &outro);
};
TotaisCaixa TotaisDoCaixa(const QList<LinhaCaixa> &linhas, Centavos descontos);

// The label a movement line prints for its species (empty for none).
QString RotuloDaEspecie(const QString &especie, const QString &es);

// One optional section of the daily report: its title, column header, rows of
// placed fields and closing lines.
struct CampoCaixa
{
    int coluna;
    QString texto;   // a text, or the mask of a number
    double valor = 0;
    bool numero = false;
};
struct SecaoCaixa
{
    QString titulo;
    QString cabecalho;
    QList<QList<CampoCaixa>> linhas;
    QList<QList<CampoCaixa>> rodape;
};

struct CabecalhoCaixa
{
    QString loja, usuario;
    QDate hoje, movimento;
    QString hora;
};

// The daily cash report: 65 columns at 20 characters per inch, italic text,
// the page as long as what is printed.
textprint::TextDocument MontaCaixaDiario(const CabecalhoCaixa &cabecalho, const QList<LinhaCaixa> &linhas, const TotaisCaixa &totais,
                                         const QList<SecaoCaixa> &secoes);

// The optional sections the store's configuration asks for, read for the day and shift.
struct OpcoesCaixa
{
    bool produtosVendidos = true, vendasVendedor = true, entradaProdutos = true, estoqueMinimo = true;
    bool somenteSemNota = false; // sales by seller only without a consumer invoice
};
QList<SecaoCaixa> SecoesDoCaixa(data::Connection &connection, const QDate &dia, const QVariant &turno, const OpcoesCaixa &opcoes);

// The day's discounts of the shift, in cents.
Centavos DescontosDoTurno(data::Connection &connection, const QDate &dia, const QVariant &turno);

// Stores the closing in the opening shown, only if it is still open
// ("Este Data o Caixa já foi Fechado  !!!" otherwise, nothing written).
void FechaAbertura(data::Connection &connection, int controle, const QDate &dia, const QTime &hora, const QString &usuario,
                   const TotaisCaixa &totais);
