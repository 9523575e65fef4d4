#include "common/Listagem.h"
#include "platform/core/Centavos.h"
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
        const double fim = campos.isEmpty() ? 100 : colunas.rect(campos.first(), y, 6).left() - 2;
        band.items << Report::text(rotulo, {std::max(0.0, fim - 70), y, std::min(70.0, fim), 6}, 9, true, Qt::AlignRight);
    }
    for (const QString &campo : campos)
        band.items << emNegrito(colunas.sum(prefixo + campo, campo, y));
}

} // namespace

Document MontaListagem(data::Connection &connection, const QString &nomeLoja, const Listagem &l)
{
    const auto linhas = data::openQuery(connection, QStringLiteral("Listagem"), l.sql, l.parametros);
    return MontaListagem(*linhas, nomeLoja, l);
}

namespace {

Report relatorioDaListagem(const data::Dataset *linhas, const QString &nomeLoja, const Listagem &l)
{
    Report r(l.titulo);
    const double largura = l.paisagem ? 277 : 190;
    if (l.paisagem)
        r.setPage(QPageSize::A4, QPageLayout::Landscape);
    storePageHeader(r, nomeLoja, l.titulo, largura);
    if (!l.linhasDoTitulo.isEmpty()) {
        Band &titulo = r.band(BandKind::Title);
        titulo.height = 6.0 * l.linhasDoTitulo.size() + 2;
        for (int i = 0; i < l.linhasDoTitulo.size(); ++i)
            titulo.items << Report::text(l.linhasDoTitulo.at(i), {0, 1 + 6.0 * i, largura, 6}, 10, true);
    }
    const ColumnTable colunas(l.colunas, largura);
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    r.band(BandKind::Detail).beforePrint = l.antesDaLinha;

    if (l.grupo) {
        Group &g = r.addGroup(QStringLiteral("grupo"), [f = l.grupo](const Context &c) { return f(c.row); });
        g.header.height = 7;
        g.header.items << emNegrito(Report::expression(
            QStringLiteral("cabecalhoDoGrupo"), [f = l.cabecalhoDoGrupo](const Context &c) { return QVariant(f ? f(c.row) : QString()); },
            {0, 1, largura, 6}));
        if (!l.rotuloSubTotal.isEmpty() || !l.somasDoGrupo.isEmpty()) {
            g.footer.height = 8;
            somasSobColunas(g.footer, colunas, QStringLiteral("sub_"), l.rotuloSubTotal, l.somasDoGrupo, 1);
        }
    }

    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 10;
    resumo.items << Report::line({0, 1, largura, 0.3});
    if (!l.rotuloContagem.isEmpty() && !l.contagemNoRodape)
        resumo.items << emNegrito(Report::count(QStringLiteral("quantidade"), {0, 3, 90, 6}, l.rotuloContagem));
    if (!l.somasDoResumo.isEmpty())
        somasSobColunas(resumo, colunas, QStringLiteral("total_"), l.rotuloResumo, l.somasDoResumo, 3);
    QStringList finais = l.linhasFinais;
    if (l.finalDoResumo && linhas)
        finais += l.finalDoResumo(*linhas);
    if (!finais.isEmpty()) {
        for (int i = 0; i < finais.size(); ++i)
            resumo.items << Report::text(finais.at(i), {0, 10 + 6.0 * i, largura, 6}, 9, true);
        resumo.height = 11 + 6.0 * finais.size();
    }
    if (!l.rotuloContagem.isEmpty() && l.contagemNoRodape) {
        Band &rodape = r.band(BandKind::PageFooter);
        rodape.height = 7;
        rodape.items << emNegrito(Report::count(QStringLiteral("quantidade"), {0, 1, 90, 6}, l.rotuloContagem));
    }
    if (l.ajuste)
        l.ajuste(r, colunas);
    return r;
}

} // namespace

Document MontaListagem(const data::Dataset &linhas, const QString &nomeLoja, const Listagem &l)
{
    return relatorioDaListagem(&linhas, nomeLoja, l).layout(linhas);
}

std::shared_ptr<PagedDocument> ListagemPaginada(data::Connection &connection, const QString &nomeLoja, const Listagem &l)
{
    auto linhas = std::make_unique<data::Dataset>(&connection, QStringLiteral("Listagem"));
    linhas->setSql(l.sql);
    for (auto it = l.parametros.cbegin(); it != l.parametros.cend(); ++it)
        linhas->setParam(it.key(), it.value());
    linhas->setReadOnly(true);
    linhas->setPageSize(500);
    linhas->open();
    Report r = relatorioDaListagem(nullptr, nomeLoja, l);
    return std::make_shared<PagedDocument>(std::move(r), std::move(linhas));
}

std::function<void(const Context &, BandPrint &)> CoresPorPagamento(const QStringList &campos, const QString &campoParcela, const QStringList &aVista)
{
    return [campos, campoParcela, aVista](const Context &c, BandPrint &b) {
        const QColor cor = aVista.contains(c.row.text(campoParcela)) ? QColor(Qt::darkGreen) : QColor(Qt::red);
        for (const QString &campo : campos)
            b.setColor(campo, cor);
    };
}

QStringList VendasAVistaEAPrazo(const data::Dataset &linhas, const QString &campoValor, const QString &campoParcela, const QStringList &aVista)
{
    Centavos vista, prazo;
    for (int r = 0; r < linhas.recordCount(); ++r)
        (aVista.contains(linhas.valueAt(r, campoParcela).toString()) ? vista : prazo) += Centavos::deReais(linhas.valueAt(r, campoValor));
    return {QStringLiteral("Venda a Vista => ") + vista.texto(), QStringLiteral("Venda a Prazo => ") + prazo.texto()};
}
