#include "platform/report/Csv.h"
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace report {

namespace {

QString campo(QString texto)
{
    static const QRegularExpression numero(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    if (numero.match(texto).hasMatch())
        texto.remove(QLatin1Char('.'));
    if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\n')))
        texto = QLatin1Char('"') + texto.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
    return texto;
}

QString linha(const QStringList &campos)
{
    QStringList saida;
    for (const QString &c : campos)
        saida << campo(c);
    return saida.join(QLatin1Char(';'));
}

} // namespace

QString csvText(const Document &document)
{
    // The headings of the first page, left to right: each column runs to the next one's start.
    QList<const Placed *> titulos;
    if (!document.pages.isEmpty())
        for (const Placed &p : document.pages.first().items)
            if (p.band == BandKind::ColumnHeader && !p.line && !p.text.isEmpty())
                titulos << &p;
    std::sort(titulos.begin(), titulos.end(), [](const Placed *a, const Placed *b) { return a->rect.left() < b->rect.left(); });
    QStringList cabecalho;
    QList<double> inicios;
    for (const Placed *t : std::as_const(titulos)) {
        cabecalho << t->text;
        inicios << t->rect.left();
    }
    auto colunaDe = [&inicios](const QRectF &r) {
        const double meio = r.center().x();
        int coluna = 0;
        for (int i = 0; i < inicios.size(); ++i)
            if (inicios.at(i) <= meio + 0.01)
                coluna = i;
        return coluna;
    };

    QStringList linhas;
    linhas << linha(cabecalho);
    for (const Page &page : document.pages) {
        // One printed detail row: the detail items of one printing of the band, left to right.
        QMap<int, QList<const Placed *>> porAltura;
        for (const Placed &p : page.items)
            if (p.band == BandKind::Detail && !p.line)
                porAltura[p.printing] << &p;
        for (auto it = porAltura.begin(); it != porAltura.end(); ++it) {
            QList<const Placed *> itens = it.value();
            std::sort(itens.begin(), itens.end(), [](const Placed *a, const Placed *b) { return a->rect.left() < b->rect.left(); });
            QStringList valores;
            if (inicios.isEmpty()) {
                for (const Placed *p : itens)
                    valores << p->text;
            } else {
                valores = QStringList(inicios.size(), QString());
                for (const Placed *p : itens) {
                    QString &v = valores[colunaDe(p->rect)];
                    v = v.isEmpty() ? p->text : v + QLatin1Char(' ') + p->text;
                }
            }
            linhas << linha(valores);
        }
    }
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
