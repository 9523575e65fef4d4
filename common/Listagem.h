#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Columns.h"
#include <QVariantMap>
#include <functional>
#include <memory>

// One list report of the family, declared: its statement, the store's page
// header with the title, lines under the title, the columns, an optional
// group with its heading and sub-totals, and the summary's count and sums.
struct Listagem
{
    QString titulo;
    QString nomeDoDocumento; // the document's own name (a save suggests it) when not the title
    QString sql;
    QVariantMap parametros;
    QStringList chave; // columns of the result that tell its rows apart: pages read after the last row's values
    QList<report::Column> colunas;
    bool paisagem = false;
    QStringList linhasDoTitulo; // printed once, under the page header

    // Grouping: the rows' key and the heading of each group.
    std::function<QVariant(const data::RowRef &)> grupo;
    std::function<QString(const data::RowRef &)> cabecalhoDoGrupo;
    QString rotuloSubTotal;    // the group footer's label (none: no footer)
    QStringList somasDoGrupo;  // fields summed per group, under their columns

    QString rotuloContagem;    // the summary's count ("Total de Itens : ")
    QStringList somasDoResumo; // fields summed over the report, under their columns
    QString rotuloResumo;      // a label before the summary's sums
    bool contagemNoRodape = false; // the count in the page footer instead

    // Colours or suppression of a detail line.
    std::function<void(const report::Context &, report::BandPrint &)> antesDaLinha;
    // Lines after the summary's figures: given, then sums over the rows.
    QStringList linhasFinais;
    struct SomaFinal
    {
        QString rotulo; // printed before the sum
        std::function<double(const data::RowRef &)> valor;
        QString mascara = QStringLiteral("#,##0.00");
    };
    QList<SomaFinal> somasFinais;
    // Changes to the declared report before it is laid out.
    std::function<void(report::Report &, const report::ColumnTable &)> ajuste;
};

// The report laid out as the preview asks for its pages, its rows read a page
// at a time; printed and saved in one pass (see report::PagedDocument).
report::Printable MontaListagem(data::Connection &connection, const QString &nomeLoja, const Listagem &l);
// The same over rows already read.
report::Document MontaListagem(const data::Dataset &linhas, const QString &nomeLoja, const Listagem &l);

// Lines paid in cash (their payment text, in campoParcela, one of aVista) in
// green, the others in red: the given fields of the detail line.
std::function<void(const report::Context &, report::BandPrint &)> CoresPorPagamento(const QStringList &campos, const QString &campoParcela,
                                                                                   const QStringList &aVista);
// "Venda a Vista => " and "Venda a Prazo => " with the sums of campoValor
// over the rows, cash and other.
QList<Listagem::SomaFinal> VendasAVistaEAPrazo(const QString &campoValor, const QString &campoParcela, const QStringList &aVista);
