/*
 * Turns a declared Listagem into a report: the store header, the title lines, the columns through
 * a ColumnTable, an optional group with a heading and sub-totals, and a summary with a count, sums
 * under the columns and labelled final sums. The report is then laid out either over rows already
 * read or page by page from its statement. Two helpers build the cash and credit colours and the
 * matching final sums.
 */
#include "common/Listagem.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Format.h"
#include <QColor>
#include <cmath>

using namespace report;

namespace {

Item emNegrito(Item i)
{
    i.bold = true;
    return i;
}

// A label ending where the first summed column starts, then the sums in bold.
void somasSobColunas(Band &band, const ColumnTable &colunas, const QString &prefixo, const QString &rotulo, const QStringList &campos, double y)
{
    if (!rotulo.isEmpty()) {
        // The label ends 2 units before the first summed column (at 100 when no field is summed)
        // and is at most 70 wide. With fim 128 it spans 58 to 128; with fim 40 it spans 0 to 40.
        const double fim = campos.isEmpty() ? 100 : colunas.rect(campos.first(), y, 6).left() - 2;
        band.items << Report::text(rotulo, {std::max(0.0, fim - 70), y, std::min(70.0, fim), 6}, 9, true, Qt::AlignRight);
    }
    for (const QString &campo : campos)
        band.items << emNegrito(colunas.sum(prefixo + campo, campo, y));
}

} // namespace

namespace {

Report relatorioDaListagem(const QString &nomeLoja, const Listagem &l)
{
    Report r(l.nomeDoDocumento.isEmpty() ? l.titulo : l.nomeDoDocumento);
    // Every item is sized against this width, so landscape lists get wider columns and title
    // lines.
    const double largura = l.paisagem ? 277 : 190;
    if (l.paisagem)
        r.setPage(QPageSize::A4, QPageLayout::Landscape);
    storePageHeader(r, nomeLoja, l.titulo, largura);
    if (!l.linhasDoTitulo.isEmpty()) {
        Band &titulo = r.band(BandKind::Title);
        // Each title line takes 6 units plus 2 of margin: three lines give a band of 20.
        titulo.height = 6.0 * l.linhasDoTitulo.size() + 2;
        for (int i = 0; i < l.linhasDoTitulo.size(); ++i)
            titulo.items << Report::text(l.linhasDoTitulo.at(i), {0, 1 + 6.0 * i, largura, 6}, 10, true);
    }
    const ColumnTable colunas(l.colunas, largura);
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    r.band(BandKind::Detail).beforePrint = l.antesDaLinha;

    if (l.grupo) {
        // The key and heading functions are captured by value, so the report keeps working after l
        // is gone.
        Group &g = r.addGroup(QStringLiteral("grupo"), [f = l.grupo](const Context &c) { return f(c.row); });
        g.header.height = 7;
        g.header.items << emNegrito(Report::expression(
            QStringLiteral("cabecalhoDoGrupo"), [f = l.cabecalhoDoGrupo](const Context &c) { return QVariant(f ? f(c.row) : QString()); },
            {0, 1, largura, 6}));
        // A group footer exists only when it has a label or fields to sum.
        if (!l.rotuloSubTotal.isEmpty() || !l.somasDoGrupo.isEmpty()) {
            g.footer.height = 8;
            somasSobColunas(g.footer, colunas, QStringLiteral("sub_"), l.rotuloSubTotal, l.somasDoGrupo, 1);
        }
    }

    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 10;
    resumo.items << Report::line({0, 1, largura, 0.3});
    // The count goes in the summary unless contagemNoRodape moves it to the page footer further
    // down.
    if (!l.rotuloContagem.isEmpty() && !l.contagemNoRodape)
        resumo.items << emNegrito(Report::count(QStringLiteral("quantidade"), {0, 3, 90, 6}, l.rotuloContagem));
    if (!l.somasDoResumo.isEmpty())
        somasSobColunas(resumo, colunas, QStringLiteral("total_"), l.rotuloResumo, l.somasDoResumo, 3);
    // finais counts the rows stacked from y 10 under the summary's line: the given lines first,
    // then the sums.
    const auto finais = l.linhasFinais.size() + l.somasFinais.size();
    for (int i = 0; i < l.linhasFinais.size(); ++i)
        resumo.items << Report::text(l.linhasFinais.at(i), {0, 10 + 6.0 * i, largura, 6}, 9, true);
    for (int i = 0; i < l.somasFinais.size(); ++i) {
        const Listagem::SomaFinal &soma = l.somasFinais.at(i);
        // Final sums follow the given lines: with two lines, sum 0 sits at y 22 and sum 1 at y 28.
        // The item's value comes from the entry's function, and its text is the label.
        Item item = Report::sum(QStringLiteral("final_%1").arg(i), {}, {0, 10 + 6.0 * (l.linhasFinais.size() + i), largura, 6}, soma.mascara);
        item.text = soma.rotulo;
        item.expression = [valor = soma.valor](const Context &c) { return QVariant(valor(c.row)); };
        item.alignment = Qt::AlignLeft;
        item.bold = true;
        resumo.items << item;
    }
    if (finais > 0)
        resumo.height = 11 + 6.0 * finais;
    if (!l.rotuloContagem.isEmpty() && l.contagemNoRodape) {
        Band &rodape = r.band(BandKind::PageFooter);
        rodape.height = 7;
        rodape.items << emNegrito(Report::count(QStringLiteral("quantidade"), {0, 1, 90, 6}, l.rotuloContagem));
    }
    // ajuste runs last, so it can change anything declared above.
    if (l.ajuste)
        l.ajuste(r, colunas);
    return r;
}

} // namespace

Document MontaListagem(const data::Dataset &linhas, const QString &nomeLoja, const Listagem &l)
{
    return relatorioDaListagem(nomeLoja, l).layout(linhas);
}

Printable MontaListagem(data::Connection &connection, const QString &nomeLoja, const Listagem &l)
{
    // The paged form runs l.sql with its parameters and pages by the key columns.
    return pagedReport(relatorioDaListagem(nomeLoja, l), connection, l.sql, l.parametros, l.chave);
}

std::function<void(const Context &, BandPrint &)> CoresPorPagamento(const QStringList &campos, const QString &campoParcela, const QStringList &aVista)
{
    return [campos, campoParcela, aVista](const Context &c, BandPrint &b) {
        // A row whose payment text is one of aVista gets dark green on every given field; any
        // other row gets red.
        const QColor cor = aVista.contains(c.row.text(campoParcela)) ? QColor(Qt::darkGreen) : QColor(Qt::red);
        for (const QString &campo : campos)
            b.setColor(campo, cor);
    };
}

QList<Listagem::SomaFinal> VendasAVistaEAPrazo(const QString &campoValor, const QString &campoParcela, const QStringList &aVista)
{
    auto parte = [=](bool vista) {
        // Each part adds campoValor only for rows on its own side and 0 for the rest, so the two
        // sums split the total between them.
        return [=](const data::RowRef &r) { return aVista.contains(r.text(campoParcela)) == vista ? r.number(campoValor) : 0.0; };
    };
    return {{QStringLiteral("Venda a Vista => "), parte(true)}, {QStringLiteral("Venda a Prazo => "), parte(false)}};
}
