#pragma once
#include "platform/textprint/TextDocument.h"
#include <QDate>
#include <QList>

// One sale as the reprint reads it.
struct VendaReimpressa
{
    double codigoNota = 0;
    QDate data;
    double codigoCliente = 0;
    QString cliente;
    double codigoFuncionario = 0;
    QString descParcela;
    struct Item
    {
        double qt;
        QString produto;
        double preco;
    };
    struct Recebimento
    {
        QDate vencimento;
        double valor;
        bool quitado;
        QString descParcela;
    };
    QList<Item> itens;
    QList<Recebimento> recebimentos;
};

// The copy of a sale on the text printer: 60 columns at 17 characters per
// inch, the page as long as what is printed.
textprint::TextDocument MontaReimpressao(const VendaReimpressa &venda, const QString &loja, const QDate &hoje, const QString &hora);
