#include "platform/report/Csv.h"
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace report {

namespace {

bool ehNumero(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    return numero.match(texto).hasMatch();
}

QString campo(QString texto)
{
    if (ehNumero(texto))
        texto.remove(QLatin1Char('.'));
    if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\n')))
        texto = QLatin1Char('"') + texto.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
    return texto;
}

QString textoInteiro(const Placed &p)
{
    return (p.uncut.isEmpty() ? p.text : p.uncut).trimmed();
}

bool daEsquerda(const Placed *a, const Placed *b)
{
    return a->rect.left() < b->rect.left();
}

// A group header's texts split into its label and its value: "Data => 01/06/2030" is
// the column "Data" with "01/06/2030"; a header without a label is the value itself.
QPair<QString, QString> rotuloEValor(const QString &cabecalho)
{
    static const QRegularExpression separador(QStringLiteral("\\s*(=>|:\\s)\\s*"));
    const QRegularExpressionMatch m = separador.match(cabecalho);
    if (!m.hasMatch() || m.capturedStart() == 0)
        return {QString(), cabecalho.trimmed()};
    return {cabecalho.left(m.capturedStart()).trimmed(), cabecalho.mid(m.capturedEnd()).trimmed()};
}

// The columns of the page: each runs from its heading's left edge to the next one's.
class Colunas
{
public:
    explicit Colunas(const Document &document)
    {
        QList<const Placed *> titulos;
        if (!document.pages.isEmpty())
            for (const Placed &p : document.pages.first().items)
                if (p.band == BandKind::ColumnHeader && !p.line && !p.text.isEmpty())
                    titulos << &p;
        std::sort(titulos.begin(), titulos.end(), daEsquerda);
        for (const Placed *t : std::as_const(titulos)) {
            titulosDasColunas << textoInteiro(*t);
            m_inicios << t->rect.left();
        }
    }

    // A total line's labels ("Sub-Total => ", "Quantidade => 3") go to the first column,
    // so that the columns of its sums hold numbers only.
    QStringList valores(QList<const Placed *> itens, bool rotulosNaPrimeira = false) const
    {
        std::sort(itens.begin(), itens.end(), daEsquerda);
        QStringList valores;
        if (m_inicios.isEmpty()) {
            for (const Placed *p : itens)
                valores << textoInteiro(*p);
            return valores;
        }
        valores = QStringList(m_inicios.size(), QString());
        for (const Placed *p : itens) {
            const bool rotulo = rotulosNaPrimeira && !ehNumero(p->text);
            QString &v = valores[rotulo ? 0 : coluna(p->rect)];
            v = v.isEmpty() ? textoInteiro(*p) : v + QLatin1Char(' ') + textoInteiro(*p);
        }
        return valores;
    }

    QStringList titulosDasColunas;

private:
    int coluna(const QRectF &r) const
    {
        const double meio = r.center().x();
        int c = 0;
        for (int i = 0; i < m_inicios.size(); ++i)
            if (m_inicios.at(i) <= meio + 0.01)
                c = i;
        return c;
    }
    QList<double> m_inicios;
};

} // namespace

CsvTable csvTable(const Document &document)
{
    const Colunas colunas(document);
    CsvTable tabela;
    tabela.headings = colunas.titulosDasColunas;
    QStringList grupos; // the values of the groups open now
    for (const Page &page : document.pages) {
        QMap<int, QList<const Placed *>> impressoes; // one printing of a band: its texts
        for (const Placed &p : page.items) {
            const bool linha = p.band == BandKind::Detail || p.band == BandKind::GroupHeader
                               || p.band == BandKind::GroupFooter || p.band == BandKind::Summary;
            if (linha && !p.line && (p.band == BandKind::Detail || !p.text.isEmpty()))
                impressoes[p.printing] << &p;
        }
        for (const QList<const Placed *> &itens : std::as_const(impressoes)) {
            const Placed &primeiro = *itens.first();
            if (primeiro.band == BandKind::GroupHeader) {
                if (primeiro.continuation || primeiro.groupLevel < 0)
                    continue;
                QList<const Placed *> ordenados = itens;
                std::sort(ordenados.begin(), ordenados.end(), daEsquerda);
                QStringList textos;
                for (const Placed *p : std::as_const(ordenados))
                    textos << textoInteiro(*p);
                const auto [rotulo, valor] = rotuloEValor(textos.join(QLatin1Char(' ')));
                const int nivel = primeiro.groupLevel;
                while (tabela.groupHeadings.size() <= nivel)
                    tabela.groupHeadings << QString();
                if (tabela.groupHeadings.at(nivel).isEmpty())
                    tabela.groupHeadings[nivel] = rotulo.isEmpty() ? QStringLiteral("Grupo") : rotulo;
                grupos = grupos.mid(0, nivel);
                while (grupos.size() < nivel)
                    grupos << QString();
                grupos << valor;
                continue;
            }
            CsvRow row;
            row.values = colunas.valores(itens, primeiro.band != BandKind::Detail);
            if (primeiro.band == BandKind::Detail) {
                row.groups = grupos;
            } else if (primeiro.band == BandKind::GroupFooter) {
                row.kind = CsvRow::Subtotal;
                row.groups = grupos.mid(0, primeiro.groupLevel + 1);
            } else {
                row.kind = CsvRow::Total;
            }
            tabela.rows << row;
        }
    }
    return tabela;
}

QString csvLine(const QStringList &fields)
{
    QStringList saida;
    for (const QString &c : fields)
        saida << campo(c);
    return saida.join(QLatin1Char(';'));
}

QString csvText(const Document &document)
{
    const CsvTable tabela = csvTable(document);
    const bool marcadas = !tabela.groupHeadings.isEmpty()
                          || std::any_of(tabela.rows.begin(), tabela.rows.end(), [](const CsvRow &r) { return r.kind != CsvRow::Item; });
    const int niveis = int(tabela.groupHeadings.size());
    auto linha = [&](const QString &marca, QStringList grupos, const QStringList &valores) {
        if (!marcadas)
            return csvLine(valores);
        grupos.resize(niveis);
        return csvLine(QStringList{marca} + grupos + valores);
    };
    static const QString marcas[] = {QStringLiteral("Item"), QStringLiteral("Subtotal"), QStringLiteral("Total")};
    QStringList linhas;
    linhas << linha(QStringLiteral("Linha"), tabela.groupHeadings, tabela.headings);
    for (const CsvRow &r : tabela.rows)
        linhas << linha(marcas[r.kind], r.groups, r.values);
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool saveCsv(const Document &document, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + csvText(document).toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace report
