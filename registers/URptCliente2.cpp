/*
 * Builds the client card report: a page header, then a detail band 40 units high for each client,
 * with captioned fields in two columns and a closing rule. relatorio only lays out bands and
 * expressions, and imprime feeds it every row of the cliente table through pagedReport. Each value
 * is computed from the row in the Context, so the same Report serves any row set with these
 * columns.
 */
#include "registers/URptCliente2.h"
#include "platform/report/Columns.h"
#include "platform/ui/Format.h"

using namespace report;

Report TRptCliente2::relatorio(const QString &titulo, const QString &nomeLoja)
{
    Report r(titulo);
    storePageHeader(r, nomeLoja, titulo);
    Band &card = r.band(BandKind::Detail);
    card.height = 40;
    // rotulo puts a bold caption of width w at (x, y) and the value right after it, filling up to
    // 95. At x 0 with w 18 the value spans 18 to 95; at x 95 it spans 113 to 190. The expression
    // is the last item appended, which the setWidth calls below rely on.
    auto rotulo = [&card](const QString &caption, double x, double y, double w, Expression valor, const QString &name) {
        card.items << Report::text(caption, {x, y, w, 5}, 9, true)
                   << Report::expression(name, std::move(valor), {x + w, y, 95 - w, 5});
    };
    // campo makes an expression that reads one column as text. The name is copied into the
    // closure, so it outlives the literal passed in.
    auto campo = [](const char *field) {
        return [f = QString::fromLatin1(field)](const Context &c) { return QVariant(c.row.value(f).toString()); };
    };
    rotulo(QStringLiteral("Cliente: "), 0, 1, 18,
           [](const Context &c) {
               // The code goes through the "0" mask, so a stored 12.0 prints as 12, followed by a
               // dash and the name.
               return QVariant(ui::formatFloat(QStringLiteral("0"), c.row.value(QStringLiteral("Codigocliente")).toDouble())
                               + QStringLiteral(" - ") + c.row.value(QStringLiteral("Nome")).toString());
           },
           QStringLiteral("cliente"));
    // This widens the value to 172, so it runs from 18 to 190 across both columns. It must come
    // right after rotulo, since last() is the value item just added.
    card.items.last().rect.setWidth(172);
    rotulo(QStringLiteral("Endereço: "), 0, 7, 18,
           [](const Context &c) {
               const QString numero = c.row.value(QStringLiteral("Numero")).toString().trimmed();
               // The number is added only when it holds something besides spaces, so an address
               // without one gets no trailing comma.
               return QVariant(c.row.value(QStringLiteral("Endereco")).toString() + (numero.isEmpty() ? QString() : QStringLiteral(", ") + numero));
           },
           QStringLiteral("endereco"));
    card.items.last().rect.setWidth(172);
    rotulo(QStringLiteral("Bairro: "), 0, 13, 18, campo("Bairro"), QStringLiteral("bairro"));
    rotulo(QStringLiteral("Cidade: "), 95, 13, 18, campo("Cidade"), QStringLiteral("cidade"));
    rotulo(QStringLiteral("Estado: "), 0, 19, 18, campo("Estado"), QStringLiteral("estado"));
    rotulo(QStringLiteral("CEP: "), 95, 19, 18, campo("Cep"), QStringLiteral("cep"));
    rotulo(QStringLiteral("CGC/CPF:"), 0, 25, 18,
           [](const Context &c) {
               return QVariant(c.row.value(QStringLiteral("Cgc")).toString() + QStringLiteral(" / ") + c.row.value(QStringLiteral("Cpf")).toString());
           },
           QStringLiteral("documentos"));
    rotulo(QStringLiteral("D.Nasc.:"), 95, 25, 18,
           [](const Context &c) { return QVariant(ui::formatDate(c.row.value(QStringLiteral("Datanasc")).toDate())); },
           QStringLiteral("nascimento"));
    rotulo(QStringLiteral("Telefones:"), 0, 31, 18,
           [](const Context &c) {
               return QVariant(c.row.value(QStringLiteral("Tel1")).toString() + QStringLiteral("  ") + c.row.value(QStringLiteral("Tel2")).toString());
           },
           QStringLiteral("telefones"));
    rotulo(QStringLiteral("OBS:"), 95, 31, 18,
           [](const Context &c) { return QVariant(c.row.value(QStringLiteral("Obs")).toString().simplified()); }, QStringLiteral("obs"));
    // A thin rule at 38 separates this card from the next one in the 40-high band.
    card.items << Report::line({0, 38, 190, 0.2});
    return r;
}


Printable TRptCliente2::imprime(data::Connection &connection, const QString &nomeLoja)
{
    // Rows are ordered by name and then by code, so clients with the same name keep a stable
    // order. No parameters are bound, and Contador is given as the key list that pagedReport
    // takes.
    return pagedReport(relatorio(QStringLiteral("Relatório Cliente por Nome"), nomeLoja), connection,
                       QStringLiteral("SELECT * FROM cliente ORDER BY Nome, Codigocliente"), {}, {QStringLiteral("Contador")});
}
