/*
 * Measures a MariaDB dump as it streams, giving each table's row count and a sum of per-row FNV-1a
 * hashes. Lines go through linha one at a time: USE selects the database key, CREATE TABLE
 * registers a table even if it stays empty, and INSERT … VALUES hands its text to linhasDoInsert.
 * That parser keeps its nesting, quote and escape state in members, so one INSERT may span many
 * lines until its closing ';'. Summing the hashes makes the figure independent of row order.
 */
#include "backup/ManifestoDoDump.h"

namespace {

// FNV-1a: the same figures on every machine and build.
constexpr quint64 kInicioDoHash = 14695981039346656037ULL;
quint64 hashDoCaractere(quint64 h, char c)
{
    // Each byte is XORed in and then multiplied by the FNV 64-bit prime, wrapping modulo 2^64.
    return (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
}

// The name quoted with backticks at the start of the text (doubled backticks
// inside it), and where it ends; -1 when there is none.
qsizetype nomeEntreCrases(QByteArrayView texto, QString &nome)
{
    if (!texto.startsWith('`'))
        return -1;
    QByteArray bruto;
    for (qsizetype i = 1; i < texto.size(); ++i) {
        if (texto[i] != '`') {
            bruto += texto[i];
            continue;
        }
        if (i + 1 < texto.size() && texto[i + 1] == '`') {
            bruto += '`';
            ++i;
            continue;
        }
        nome = QString::fromUtf8(bruto);
        return i + 1;
    }
    return -1;
}

} // namespace

ManifestoDoDump::ManifestoDoDump(QMap<QString, QString> chaveDoBanco)
    : m_chaveDoBanco(std::move(chaveDoBanco))
{
}

void ManifestoDoDump::linha(QByteArrayView texto)
{
    // Line ends are stripped, so a row broken across lines hashes the same as when it is on one
    // line.
    while (texto.endsWith('\n') || texto.endsWith('\r'))
        texto.chop(1);
    if (m_insert) {
        linhasDoInsert(texto);
        return;
    }
    QString nome;
    if (texto.startsWith("USE ")) {
        if (nomeEntreCrases(texto.sliced(4), nome) > 0)
            m_banco = m_chaveDoBanco.value(nome);
        return;
    }
    if (m_banco.isEmpty())
        return;
    static constexpr QByteArrayView criaTabela("CREATE TABLE ");
    static constexpr QByteArrayView insere("INSERT INTO ");
    static constexpr QByteArrayView valores(" VALUES");
    if (texto.startsWith(criaTabela)) {
        if (nomeEntreCrases(texto.sliced(criaTabela.size()), nome) > 0)
            m_tabelas[m_banco][nome.toLower()];
        return;
    }
    if (!texto.startsWith(insere))
        return;
    const qsizetype fimDoNome = nomeEntreCrases(texto.sliced(insere.size()), nome);
    if (fimDoNome < 0)
        return;
    const qsizetype inicio = texto.indexOf(valores, insere.size() + fimDoNome);
    if (inicio < 0)
        return;
    // Points into m_tabelas. QMap keeps element addresses stable across the inserts that later
    // lines make.
    m_insert = &m_tabelas[m_banco][nome.toLower()];
    m_nivel = 0;
    m_emTexto = m_escapado = false;
    linhasDoInsert(texto.sliced(inicio + valores.size()));
}

void ManifestoDoDump::linhasDoInsert(QByteArrayView valores)
{
    for (const char c : valores) {
        if (m_nivel > 0)
            m_hashDaLinha = hashDoCaractere(m_hashDaLinha, c);
        if (m_emTexto) {
            if (m_escapado)
                m_escapado = false;
            else if (c == '\\')
                m_escapado = true;
            else if (c == '\'')
                m_emTexto = false;
        } else if (c == '\'') {
            // Inside quotes, parentheses and ';' are text. A backslash makes the next character
            // literal, so "'it\'s'" stays one string.
            m_emTexto = true;
        } else if (c == '(') {
            if (m_nivel++ == 0)
                m_hashDaLinha = hashDoCaractere(kInicioDoHash, c);
        } else if (c == ')' && m_nivel > 0) {
            // Only the outermost ')' ends a row. Nested parentheses such as function calls stay
            // within it.
            if (--m_nivel == 0) {
                ++m_insert->linhas;
                m_insert->soma += m_hashDaLinha;
            }
        } else if (c == ';' && m_nivel == 0) {
            m_insert = nullptr;
            return;
        }
    }
}

Manifesto ManifestoDoDump::resultado() const
{
    Manifesto m;
    for (auto b = m_tabelas.constBegin(); b != m_tabelas.constEnd(); ++b)
        for (auto t = b.value().constBegin(); t != b.value().constEnd(); ++t)
            m[b.key()].insert(t.key(), QStringLiteral("%1:%2").arg(t.value().linhas).arg(t.value().soma, 16, 16, QLatin1Char('0')));
    return m;
}
