/*
 * Turns a laid-out report back into spreadsheet rows. The column headings of the first page fix
 * the columns. Every printing of a detail, group footer or summary band becomes one row, with its
 * texts placed by horizontal position, while a group header printing only updates the open group
 * values. LeitorDeLinhas reads the pages in order and hands each row to a callback, so the same
 * reading feeds an in-memory table, a CSV string or a scratch file. EscritorCsv then formats the
 * rows, adding the kind and group columns only when the report had groups or totals; because that
 * is known only after the last page, the streamed saveCsv writes the rows first and the heading
 * afterwards.
 */
#include "platform/report/Csv.h"
#include <QDataStream>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace report {

namespace {

bool ehNumero(const QString &texto)
{
    // Matches numbers printed with Brazilian separators, such as "1.234,56", "-12" and "0,5".
    // "1234,56" fails because digits in groups of three need dots, and "12.34" fails as well.
    static const QRegularExpression numero(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    return numero.match(texto).hasMatch();
}

QString campo(QString texto)
{
    // The dots are removed only from a printed number, so "1.234,56" becomes "1234,56" for the
    // spreadsheet.
    if (ehNumero(texto))
        texto.remove(QLatin1Char('.'));
    // A field with a semicolon, a quote or a line feed is put in quotes, with each inner quote
    // doubled: a"b becomes "a""b".
    if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\n')))
        texto = QLatin1Char('"') + texto.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
    return texto;
}

QString textoInteiro(const Placed &p)
{
    // A text cut on the page keeps its whole form in uncut, and that form is exported when
    // present.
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
    // The separator is "=>" or ": ", with any spaces around it. A match at position 0 means no
    // label comes before it, so the whole text is the value; "Vendedor: 12" gives the label
    // "Vendedor" and the value "12".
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
        // Only the first page's column header texts are read, and rules and empty texts are
        // skipped; later pages' headings are not looked at.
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
        // itens is taken by value so it can be sorted without changing the caller's list.
        std::sort(itens.begin(), itens.end(), daEsquerda);
        QStringList valores;
        // Without any heading, the texts are simply listed left to right, one value each.
        if (m_inicios.isEmpty()) {
            for (const Placed *p : itens)
                valores << textoInteiro(*p);
            return valores;
        }
        valores = QStringList(m_inicios.size(), QString());
        for (const Placed *p : itens) {
            // With rotulosNaPrimeira, any text that is not a printed number counts as a label and
            // goes to column 0. Two texts landing in the same column are joined with a space.
            const bool rotulo = rotulosNaPrimeira && !ehNumero(p->text);
            QString &v = valores[rotulo ? 0 : coluna(p->rect)];
            v = v.isEmpty() ? textoInteiro(*p) : v + QLatin1Char(' ') + textoInteiro(*p);
        }
        return valores;
    }

    QStringList titulosDasColunas;

private:
    // A text belongs to the last column whose start is at or left of the text's centre, with 0.01
    // mm of slack. A text left of every start falls into column 0. With starts 0, 40 and 90, a
    // text centred at 60 goes to column 1.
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

// Reads a document's pages in order into the spreadsheet's rows, each row
// handed over as it is read: only the open groups are kept between pages.
class LeitorDeLinhas
{
public:
    explicit LeitorDeLinhas(std::function<void(const CsvRow &)> linha) : m_linha(std::move(linha)) {}

    void add(const Page &page)
    {
        // The columns are fixed from the first page this reader sees. The page is wrapped in a
        // one-page Document because Colunas reads a document's first page.
        if (!m_colunas) {
            Document primeira;
            primeira.pages << page;
            m_colunas.emplace(primeira);
            headings = m_colunas->titulosDasColunas;
        }
        // Items are grouped by their printing number; QMap walks the printings in ascending order.
        QMap<int, QList<const Placed *>> impressoes; // one printing of a band: its texts
        for (const Placed &p : page.items) {
            const bool linha = p.band == BandKind::Detail || p.band == BandKind::GroupHeader
                               || p.band == BandKind::GroupFooter || p.band == BandKind::Summary;
            // Empty texts of group headers, footers and the summary are dropped. A detail keeps
            // its empty texts, so a detail printing with only blank fields still yields a row.
            if (linha && !p.line && (p.band == BandKind::Detail || !p.text.isEmpty()))
                impressoes[p.printing] << &p;
        }
        for (const QList<const Placed *> &itens : std::as_const(impressoes)) {
            const Placed &primeiro = *itens.first();
            if (primeiro.band == BandKind::GroupHeader) {
                // A repeated header (continuation), or one with a negative level, opens no group.
                if (primeiro.continuation || primeiro.groupLevel < 0)
                    continue;
                QList<const Placed *> ordenados = itens;
                std::sort(ordenados.begin(), ordenados.end(), daEsquerda);
                QStringList textos;
                for (const Placed *p : std::as_const(ordenados))
                    textos << textoInteiro(*p);
                const auto [rotulo, valor] = rotuloEValor(textos.join(QLatin1Char(' ')));
                const int nivel = primeiro.groupLevel;
                // On a header at level n, headings are added for levels not seen yet, and the
                // first label seen names the level ("Grupo" when there is none). The open values
                // are cut back to the levels below n and padded before the new value is appended,
                // so opening level 0 closes every inner group.
                while (groupHeadings.size() <= nivel)
                    groupHeadings << QString();
                if (groupHeadings.at(nivel).isEmpty())
                    groupHeadings[nivel] = rotulo.isEmpty() ? QStringLiteral("Grupo") : rotulo;
                m_grupos = m_grupos.mid(0, nivel);
                while (m_grupos.size() < nivel)
                    m_grupos << QString();
                m_grupos << valor;
                continue;
            }
            CsvRow row;
            // Labels of footers and of the summary go to the first column; detail texts all go by
            // position.
            row.values = m_colunas->valores(itens, primeiro.band != BandKind::Detail);
            if (primeiro.band == BandKind::Detail) {
                row.groups = m_grupos;
            } else if (primeiro.band == BandKind::GroupFooter) {
                row.kind = CsvRow::Subtotal;
                // A subtotal carries the groups up to and including its own level; a total carries
                // none.
                row.groups = m_grupos.mid(0, primeiro.groupLevel + 1);
            } else {
                row.kind = CsvRow::Total;
            }
            // Records whether any row was a subtotal or a total, which helps decide whether the
            // written CSV gets the kind column.
            marcadas = marcadas || row.kind != CsvRow::Item;
            m_linha(row);
        }
    }

    QStringList groupHeadings;
    QStringList headings;
    bool marcadas = false; // some line is a subtotal or a total

private:
    std::function<void(const CsvRow &)> m_linha;
    std::optional<Colunas> m_colunas;
    QStringList m_grupos; // the values of the groups open now
};

// The text of the rows: the first column marks the line when the report has
// groups or totals, then the groups' values, then the report's columns.
class EscritorCsv
{
public:
    // Decided once, from the whole reading: the kind and group columns appear when any group
    // header printed or any subtotal or total was seen.
    explicit EscritorCsv(const LeitorDeLinhas &leitor)
        : m_marcadas(!leitor.groupHeadings.isEmpty() || leitor.marcadas), m_niveis(int(leitor.groupHeadings.size()))
    {
    }
    QString cabecalho(const LeitorDeLinhas &leitor) const
    {
        return linha(QStringLiteral("Linha"), leitor.groupHeadings, leitor.headings);
    }
    QString linha(const CsvRow &r) const
    {
        // Indexed by CsvRow::Kind, whose values 0, 1 and 2 follow this order.
        static const QString marcas[] = {QStringLiteral("Item"), QStringLiteral("Subtotal"), QStringLiteral("Total")};
        return linha(marcas[r.kind], r.groups, r.values);
    }

private:
    QString linha(const QString &marca, QStringList grupos, const QStringList &valores) const
    {
        if (!m_marcadas)
            return csvLine(valores);
        // The groups are padded with empty fields, or cut, to the number of group levels, so the
        // report's columns always start at the same place.
        grupos.resize(m_niveis);
        return csvLine(QStringList{marca} + grupos + valores);
    }
    bool m_marcadas;
    int m_niveis;
};

QDataStream &operator<<(QDataStream &out, const CsvRow &r)
{
    // A row goes to the scratch file as its kind, then its groups, then its values; operator>>
    // reads them back in that order.
    return out << qint8(r.kind) << r.groups << r.values;
}

QDataStream &operator>>(QDataStream &in, CsvRow &r)
{
    qint8 kind = 0;
    in >> kind >> r.groups >> r.values;
    r.kind = CsvRow::Kind(kind);
    return in;
}

// The UTF-8 byte order mark, written before the text.
const QByteArray kMarcaUtf8("\xEF\xBB\xBF");

} // namespace

CsvTable csvTable(const Document &document)
{
    CsvTable tabela;
    LeitorDeLinhas leitor([&tabela](const CsvRow &r) { tabela.rows << r; });
    for (const Page &page : document.pages)
        leitor.add(page);
    tabela.groupHeadings = leitor.groupHeadings;
    tabela.headings = leitor.headings;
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
    QList<CsvRow> linhas;
    LeitorDeLinhas leitor([&linhas](const CsvRow &r) { linhas << r; });
    for (const Page &page : document.pages)
        leitor.add(page);
    const EscritorCsv escritor(leitor);
    QStringList texto{escritor.cabecalho(leitor)};
    for (const CsvRow &r : std::as_const(linhas))
        texto << escritor.linha(r);
    // Every line ends in CRLF, the last one included.
    return texto.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool saveCsv(const Document &document, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = kMarcaUtf8 + csvText(document).toUtf8();
    // The file takes its name only if every byte was written and commit succeeds.
    return file.write(bytes) == bytes.size() && file.commit();
}

bool saveCsv(PagedDocument &document, const QString &path)
{
    // The lines wait in a scratch file until the heading (which depends on
    // the whole report) is known; memory holds one page's lines.
    QTemporaryFile linhas;
    if (!linhas.open())
        return false;
    QDataStream fila(&linhas);
    LeitorDeLinhas leitor([&fila](const CsvRow &r) { fila << r; });
    // stream lays the report out page by page, and each page's rows go straight to the scratch
    // file.
    document.stream([&leitor](const Document &, const Page &page, int) { leitor.add(page); });
    QSaveFile file(path);
    // The destination is opened only after the whole report has been read, and the scratch file is
    // rewound for reading.
    if (!file.open(QIODevice::WriteOnly) || !linhas.seek(0))
        return false;
    const EscritorCsv escritor(leitor);
    auto escreve = [&file](const QString &linha) {
        const QByteArray bytes = (linha + QStringLiteral("\r\n")).toUtf8();
        return file.write(bytes) == bytes.size();
    };
    // A failed write or an unreadable row returns false without commit, so the destination is
    // neither created nor replaced.
    if (file.write(kMarcaUtf8) != kMarcaUtf8.size() || !escreve(escritor.cabecalho(leitor)))
        return false;
    QDataStream lidas(&linhas);
    while (!lidas.atEnd()) {
        CsvRow r;
        lidas >> r;
        if (lidas.status() != QDataStream::Ok || !escreve(escritor.linha(r)))
            return false;
    }
    return file.commit();
}

} // namespace report
